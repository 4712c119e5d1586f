#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the game's own source as the last commit holds it ("git archive"), gzipped: the source of
# the program that is handed out, beside the source of its Qt (make_windows_source.sh). git dates
# every file with the commit's time and lists them in one order, and gzip -n adds no name or time,
# so one commit gives one archive. A build from the unpacked archive dates its files the same
# (tools/source_date_epoch.sh).
#
#   make_source_archive.sh OUT.tar.gz      the archive's folder is named as OUT, less .tar.gz
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd -P)
out=$(realpath -m "$1")
name=$(basename "$out" .tar.gz)

[[ $(git -C "$project" rev-parse --show-toplevel 2>/dev/null) == "$project" ]] ||
    { echo "$project is not a git clone: the source archive is made from its last commit" >&2; exit 1; }
# What is not committed would be built but not packed.
git -C "$project" diff --quiet HEAD -- ||
    { echo "$project has changes that are not committed: commit them, then pack the source" >&2; exit 1; }

rm -f "$out"
git -C "$project" archive --format=tar --prefix="$name/" HEAD | gzip -n -9 >"$out"
echo "$out: $(du -k "$out" | cut -f1) KiB, the source of commit $(git -C "$project" rev-parse --short HEAD)"
