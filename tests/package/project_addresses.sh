#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Fails on a web address of the project's own in what is handed out. The project is published at
# no address yet (project(HOMEPAGE_URL) in CMakeLists.txt is unset), so an address that names it
# leads to nothing, or to someone else's. Addresses of others (the licences' gnu.org, the notices
# of Qt's third-party code) are published by them and stay.
#
#   project_addresses.sh PATH...      PATH: a folder, a .deb, a .zip or a single file
#
# Every file is read as it is (ELF, PE and texts alike), gzipped ones unpacked, and a PE's
# UTF-16 strings too (its version information and other resources).
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"

# The project's names, as an address would carry them (morvik.example, /morvik/morvik-vexilaris).
own='morvik|vexilaris'
address='(https?|ftp)://[^][[:space:]"<>()`'"'"']+|www\.[^][[:space:]"<>()`'"'"']+'

make_work_folder
files=()
for path; do
    case $path in
    *.deb) mkdir -p "$work/${#files[@]}" && dpkg-deb -x "$path" "$work/${#files[@]}" && files+=("$work/${#files[@]}") ;;
    *.zip) mkdir -p "$work/${#files[@]}" && unzip -q "$path" -d "$work/${#files[@]}" && files+=("$work/${#files[@]}") ;;
    *) [[ -e $path ]] || { echo "$path: no such file or folder" >&2; exit 1; }; files+=("$path") ;;
    esac
done

found=0
count=0
while IFS= read -r -d '' file; do
    count=$((count + 1))
    {
        case $file in
        *.gz) zcat -f "$file" ;;
        *) cat "$file" ;;
        esac
        case ${file,,} in
        *.exe | *.dll) strings -el "$file" ;;
        esac
    } | grep -aoE "$address" | sed 's/[.,;:]*$//' | grep -iE "$own" | sort -u >"$work/found" || true
    while read -r url; do
        echo "${file#"$work/"}: $url" >&2
        found=1
    done <"$work/found"
done < <(find "${files[@]}" -type f -print0)

((count > 0)) || { echo "no file to read in $*" >&2; exit 1; }
((found == 0)) || { echo "the addresses above name the project, which is published at none" >&2; exit 1; }
echo "$count files; no address of the project's own"
