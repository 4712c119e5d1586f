#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the release files a second time and compares them byte for byte with those of this tree:
# the Debian package (build-deb/), the Windows zip and installer and the two source archives
# (build-windows/). The second build is of a clone of the last commit at another path, every file
# of which is dated 2001-09-09, built later, under another umask. A file that differs fails the
# check, and diffoscope shows how (the whole report goes to build-reproducible/).
#
#   reproducible_builds.sh      after make deb windows-release windows-source (make reproducible-check)
#
# The first build must be of the last commit, so a tree with changes not committed is refused.
set -euo pipefail
source "$(dirname "$0")/../script_lib.sh"
project=$(cd "$(dirname "$0")/../.." && pwd -P)
cd "$project"
export LC_ALL=C

git diff --quiet HEAD -- ||
    { echo "$project has changes that are not committed: the files compared are a commit's" >&2; exit 1; }
release_files() { (cd "$1" && ls -1 build-deb/*.deb build-windows/*.zip build-windows/*-setup.exe \
    build-windows/*-source.tar.gz build-windows/*-qt-source.tar 2>/dev/null) || true; }
first=$(release_files "$project")
[[ $(wc -l <<<"$first") -eq 5 ]] ||
    { echo "not every release file is built (make deb windows-release windows-source):" >&2; echo "$first" >&2; exit 1; }

make_work_folder
clone=$work/a/longer/path/for/the/second/build/morvik-vexilaris
start=$SECONDS
git clone -q "$project" "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
find "$clone" -exec touch -h -d @1000000000 {} +
echo "== second build, in $clone ($(git -C "$clone" log -1 --format='%h, %cd'))"
(cd "$clone" && umask 077 && MAKEFLAGS='' make deb windows-release windows-source) >"$work/build.log" 2>&1 ||
    { tail -n 50 "$work/build.log" >&2; echo "the second build failed" >&2; exit 1; }
echo "== built in $((SECONDS - start)) s"

second=$(release_files "$clone")
[[ $first == "$second" ]] || { echo "the two builds made different files:" >&2; diff <(echo "$first") <(echo "$second") >&2; exit 1; }

reports=$project/build-reproducible
rm -rf "$reports"
differ=0
while read -r file; do
    if cmp -s "$file" "$clone/$file"; then
        echo "same: $file $(sha256sum <"$file" | cut -c1-16)"
        continue
    fi
    differ=$((differ + 1))
    echo "DIFFERENT: $file" >&2
    mkdir -p "$reports"
    report=$reports/$(basename "$file").diffoscope.txt
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$report" "$file" "$clone/$file" >/dev/null 2>&1 || true
        head -n 60 "$report" >&2
        echo "(all of it in $report)" >&2
    fi
done <<<"$first"

((differ == 0)) || { echo "$differ of the release files differ between two builds of one commit" >&2; exit 1; }
echo "== the release files of two builds of $(git log -1 --format=%h) are the same, byte for byte ($((SECONDS - start)) s)"
