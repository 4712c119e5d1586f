#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the zip a Windows user unpacks and runs: the program, the DLLs it loads (Qt's, the
# MinGW runtime's) and the Windows platform plugin, found by walking the import tables, with
# LEIA-ME.txt and the licences of all of them (tools/windows_licences.sh). Windows' own DLLs are
# the ones found in none of the folders searched. The folder packed stays beside the zip, named
# like it, for the installer. Every file and folder is dated SOURCE_DATE_EPOCH
# (tools/source_date_epoch.sh) and packed in the order of its name, so one commit gives one zip.
#
#   package_windows.sh PROGRAM.exe QT_PREFIX VERSION OUT.zip
set -euo pipefail

exe=$1 qt=$2 version=$3 zip=$(realpath -m "$4")
project=$(cd "$(dirname "$0")/.." && pwd)
# The one date of everything packed; strip writes it into each program file's header too, where
# it would write the time of the packing.
SOURCE_DATE_EPOCH=$("$project/tools/source_date_epoch.sh")
export SOURCE_DATE_EPOCH
triplet=x86_64-w64-mingw32
objdump=$triplet-objdump
strip=$triplet-strip
gcc_dir=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
search=("$qt/bin" "$gcc_dir" "/usr/$triplet/lib")

name=$(basename "$zip" .zip)
stage=$(dirname "$zip")
top=$stage/$name
rm -rf "$top"
mkdir -p "$top/platforms"

cp "$exe" "$top/"
# Qt finds its platform plugin in "platforms" beside the program.
cp "$qt/plugins/platforms/qwindows.dll" "$top/platforms/"

declare -A taken=()
queue=("$top/$(basename "$exe")" "$top/platforms/qwindows.dll")
while ((${#queue[@]})); do
    file=${queue[0]}
    queue=("${queue[@]:1}")
    while read -r dll; do
        key=${dll,,}
        [[ -n ${taken[$key]:-} ]] && continue
        taken[$key]=1
        for dir in "${search[@]}"; do
            # Import tables name DLLs in any case; the files are matched without regard to it.
            found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
            if [[ -n $found ]]; then
                cp "$found" "$top/"
                queue+=("$top/$(basename "$found")")
                break
            fi
        done
    done < <("$objdump" -p "$file" | sed -n 's/^[[:space:]]*DLL Name: //p')
done

# Symbols are of no use to a player and are most of the DLLs' size.
find "$top" -iname '*.dll' -exec "$strip" --strip-unneeded {} +
"$strip" --strip-unneeded "$top/$(basename "$exe")"

# The licences, and the notes on them, of the Qt source this Qt was built from.
qt_source=$("$project/tools/build_qt_windows.sh" --print-source)
[[ -d $qt_source ]] || { echo "no Qt source in $qt_source: run tools/build_qt_windows.sh" >&2; exit 1; }
"$project/tools/windows_licences.sh" "$top/licencas" "$qt_source"
qt_debian_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
{
    printf '\xef\xbb\xbf' # UTF-8, as Notepad then reads it on any Windows
    sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/${qt_debian_version%%[+-]*}/g" \
        -e "s/@QT_DEBIAN_VERSION@/$qt_debian_version/g" -e 's/\r$//; s/$/\r/' \
        "$project/packaging/windows/LEIA-ME.txt.in"
} >"$top/LEIA-ME.txt"

# One date and the same modes whatever the checkout's dates and umask; the zip's times are local
# times, read here in UTC, and -X leaves out the owners and the other times.
chmod -R u=rwX,go=rX "$top"
find "$top" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip"
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$zip")
echo "$zip: $(du -k "$zip" | cut -f1) KiB, $(find "$top" -type f | wc -l) files"
