#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the Windows installer (packaging/windows/morvik-vexilaris.nsi) from the folder the zip
# packs, with Debian's NSIS. The installer's list of files, and the uninstaller's list of what to
# remove, are both written here from that folder, so the two always match. The lists are in the
# order of the files' names, and each file keeps the date the folder's files carry
# (package_windows.sh), so one commit gives one installer.
#
# Every size the installer shows ("Espaço necessário: 26,1 MB") is written by NSIS's own program
# part, its stub, with a point before the tenths whatever the language: the format is compiled
# into the stub, out of reach of the language files and of the script (the folder page writes its
# sizes again at each key, and calls no function of ours for a folder it refuses, such as one on a
# drive that does not exist). The installer speaks European Portuguese alone, so it is built from
# a copy of Debian's NSIS whose one stub it uses writes a comma there.
#
#   make_installer.sh FOLDER VERSION OUT.exe
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
stage=$(realpath "$1") version=$2 out=$(realpath -m "$3")
command -v makensis >/dev/null || { echo "makensis is missing (tools/install_deps.sh windows)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# NSIS paths use backslashes; the folder's own files are named from it.
windows_path() { printf '%s' "${1//\//\\}"; }
{
    while read -r dir; do
        rel=${dir#"$stage"}
        echo "SetOutPath \"\$INSTDIR$(windows_path "$rel")\""
        find "$dir" -mindepth 1 -maxdepth 1 -type f -printf '%P\n' | LC_ALL=C sort |
            while read -r f; do echo "File \"$dir/$f\""; done
    done < <(find "$stage" -type d | LC_ALL=C sort)
} >"$work/files.nsh"
{
    find "$stage" -type f -printf '%P\n' | LC_ALL=C sort |
        while read -r f; do echo "Delete \"\$INSTDIR\\$(windows_path "$f")\""; done
    # Deepest folders first; the install folder itself goes last, in the .nsi.
    find "$stage" -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r |
        while read -r d; do echo "RMDir \"\$INSTDIR\\$(windows_path "$d")\""; done
} >"$work/remove.nsh"

# Debian's NSIS as links, but for the stub that SetCompressor /SOLID lzma and Target amd64-unicode
# pick, copied with the format changed; a stub that does not hold it exactly once stops the build.
nsis=$(makensis -HDRINFO | tr ',' '\n' | sed -n 's/^.*NSISDIR=//p')
stub=Stubs/lzma_solid-amd64-unicode
cp -as "$nsis" "$work/nsis"
rm "$work/nsis/$stub"
python3 - "$nsis/$stub" "$work/nsis/$stub" <<'PY'
import sys
point, comma = ("%u.%u%s%s".encode("utf-16-le"), "%u,%u%s%s".encode("utf-16-le"))
data = open(sys.argv[1], "rb").read()
if data.count(point) != 1:
    sys.exit(f"make_installer: {sys.argv[1]} holds the size format {data.count(point)} times, not once")
open(sys.argv[2], "wb").write(data.replace(point, comma))
PY

rm -f "$out"
NSISDIR=$work/nsis makensis -V2 -INPUTCHARSET UTF8 \
    -DVERSION="$version" -DSTAGE="$stage" -DFILES="$work/files.nsh" -DREMOVE="$work/remove.nsh" \
    -DICON="$project/assets/icons/morvik-vexilaris.ico" -DOUTFILE="$out" \
    "$project/packaging/windows/morvik-vexilaris.nsi"
echo "$out: $(du -k "$out" | cut -f1) KiB"
