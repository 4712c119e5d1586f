#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the release files twice and compares them byte for byte: the Debian package (make deb,
# build-deb/), the Windows zip and installer and the two source archives (make windows-release
# windows-source, build-windows/). The first build is this tree's own (brought up to date); the
# second is of a clone of the last commit at another path, every file of which is dated 2001-09-09,
# built later, under another umask, time zone and locale. A file that differs fails the check, and
# diffoscope shows how (the whole report goes to build-reproducible/).
#
#   reproducible_builds.sh [deb] [windows]    both by default (make reproducible-check)
#
# The first build must be of the last commit, so a tree with changes not committed is refused.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"
project=$(cd "$(dirname "$0")/../.." && pwd -P)
cd "$project"

git diff --quiet HEAD -- ||
    { echo "$project has changes that are not committed: the files compared are a commit's" >&2; exit 1; }
# Each part: the make targets that build it, and its files.
declare -A targets=([deb]=deb [windows]='windows-release windows-source')
declare -A patterns=([deb]='build-deb/*.deb'
    [windows]='build-windows/*.zip build-windows/*-setup.exe build-windows/*-source.tar.gz build-windows/*-qt-source.tar')
parts=("$@")
((${#parts[@]})) || parts=(deb windows)
make_targets=() globs=()
for part in "${parts[@]}"; do
    [[ -n ${targets[$part]:-} ]] || { echo "usage: $0 [deb] [windows]" >&2; exit 2; }
    read -r -a t <<<"${targets[$part]}"
    read -r -a g <<<"${patterns[$part]}"
    make_targets+=("${t[@]}") globs+=("${g[@]}")
done
release_files() { (cd "$1" && for g in "${globs[@]}"; do compgen -G "$g" || echo "(none: $g)"; done); }

make_work_folder
start=$SECONDS
echo "== first build, in $project"
MAKEFLAGS='' make "${make_targets[@]}" >"$work/first.log" 2>&1 ||
    { tail -n 50 "$work/first.log" >&2; echo "the first build failed" >&2; exit 1; }

clone=$work/a/longer/path/for/the/second/build/morvik-vexilaris
git clone -q "$project" "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"
find "$clone" -exec touch -h -d @1000000000 {} +
echo "== second build, in $clone ($(git -C "$clone" log -1 --format='%h, %cd'))"
(cd "$clone" && umask 077 && MAKEFLAGS='' TZ=Asia/Kathmandu LC_ALL=C.UTF-8 make "${make_targets[@]}") >"$work/second.log" 2>&1 ||
    { tail -n 50 "$work/second.log" >&2; echo "the second build failed" >&2; exit 1; }
echo "== both built in $((SECONDS - start)) s"

# The files of the second build, which makes nothing else (this tree may keep older ones).
second=$(release_files "$clone")
! grep -q '^(none' <<<"$second" || { echo "the second build did not make:" >&2; echo "$second" >&2; exit 1; }

reports=$project/build-reproducible
rm -rf "$reports"
differ=0
while read -r file; do
    if cmp -s "$file" "$clone/$file"; then
        echo "same: $file $(sha256sum <"$file" | cut -c1-16)"
        continue
    fi
    differ=$((differ + 1))
    [[ -f $file ]] || { echo "DIFFERENT: $file is not in this tree" >&2; continue; }
    echo "DIFFERENT: $file" >&2
    mkdir -p "$reports"
    report=$reports/$(basename "$file").diffoscope.txt
    if command -v diffoscope >/dev/null; then
        diffoscope --text "$report" "$file" "$clone/$file" >/dev/null 2>&1 || true
        [[ -f $report ]] && head -n 60 "$report" >&2 && echo "(all of it in $report)" >&2
    fi
done <<<"$second"

((differ == 0)) || { echo "$differ of the release files differ between two builds of one commit" >&2; exit 1; }
echo "== the release files of two builds of $(git log -1 --format=%h) are the same, byte for byte ($((SECONDS - start)) s)"
