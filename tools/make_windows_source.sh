#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the corresponding source of the Qt that the Windows program ships: Debian's qt6-base
# source as fetched (.dsc and tarballs, fetched once into the cache if needed), the script that
# builds it with its options, and the toolchain file it builds with. Every file is dated
# SOURCE_DATE_EPOCH (tools/source_date_epoch.sh) and packed in the order of its name, so one commit
# and one Qt give one archive.
#
#   make_windows_source.sh OUT.tar
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
out=$(realpath -m "$1")
name=$(basename "$out" .tar)

fetched=$("$project/tools/build_qt_windows.sh" --fetch-source)
prefix=$("$project/tools/build_qt_windows.sh" --print-prefix)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
top=$stage/$name
mkdir -p "$top/debian-source" "$top/tools" "$top/cmake"
# Only the files the .dsc names, so nothing else that lies in the folder is packed.
dsc=$(echo "$fetched"/qt6-base_*.dsc)
cp "$dsc" "$top/debian-source/"
while read -r file; do
    cp "$fetched/$file" "$top/debian-source/"
done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]\{32\} [0-9]* //p' "$dsc")
cp "$project/tools/build_qt_windows.sh" "$top/tools/"
cp "$project/cmake/mingw_w64.cmake" "$top/cmake/"
# The tablet headers the build script adds to the source, as the build used them.
wintab=$("$project/tools/build_qt_windows.sh" --print-source)/src/3rdparty/wintab
[[ -d $wintab ]] && cp -r "$wintab" "$top/wintab"
built="(no build of it is on this machine)"
# Its options; how long it took is this machine's.
[[ -f $prefix/.build-complete ]] && built=$(sed 's/, built in [0-9]* s;/;/' "$prefix/.build-complete")

cat >"$top/README.txt" <<README
The source of the Qt libraries of the Windows program Morvik Vexilaris 2

debian-source/  Debian's source package qt6-base $version, as fetched from Debian: unpack it
                with "dpkg-source -x qt6-base_*.dsc" (the tarballs are plain tar.xz too).
tools/build_qt_windows.sh  the script that builds it for 64-bit Windows with Debian's
                MinGW-w64 (g++-mingw-w64-x86-64-posix): its "options" list is the configuration.
                It adds Wine's wintab.h and pktdef.h (Debian's libwine-dev), which Debian's
                source leaves out, before it configures.
cmake/mingw_w64.cmake  the CMake toolchain file of that build.
wintab/         those tablet headers, as the script laid them into src/3rdparty/wintab.

The build the program ships: $built

To build it the same way, put tools/ and cmake/ into a copy of the program's source (or use
its own), and run tools/build_qt_windows.sh on Debian 12 with the packages that the program's
tools/install_deps.sh installs for "windows". The DLLs in the prefix's bin folder, and
plugins/platforms/qwindows.dll, replace those beside morvik-vexilaris.exe.
README
sed -i 's/\r$//; s/$/\r/' "$top/README.txt"

rm -f "$out"
# The tarballs are compressed already.
LC_ALL=C tar -C "$stage" --sort=name --mtime="@$("$project/tools/source_date_epoch.sh")" --mode=u=rwX,go=rX \
    --owner=0 --group=0 --numeric-owner --format=gnu -cf "$out" "$name"
echo "$out: $(du -k "$out" | cut -f1) KiB"
