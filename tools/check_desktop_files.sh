#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Validates a desktop entry and an AppStream metainfo file (as built or installed), and the XML of
# a Windows manifest when one is given.
#
#   tools/check_desktop_files.sh DESKTOP METAINFO [MANIFEST]
#
# The metainfo and the manifest are made by the build: build/packaging/*.metainfo.xml and
# build/generated/morvik-vexilaris.manifest.
# Needs: desktop-file-validate (desktop-file-utils), appstreamcli (appstream), xmllint (libxml2-utils).
set -euo pipefail
desktop=$1
metainfo=$2
manifest=${3:-}

# Anything desktop-file-validate says fails, hints included (such as two main categories).
out=$(desktop-file-validate "$desktop") || true
[[ -z $out ]] || { echo "$out"; exit 1; }
echo "ok    $(basename "$desktop")"

# Pedantic, and offline. Every finding fails but one pedantic note: the id has capitals
# (io.github.morvik.MorvikVexilaris), which is also the desktop entry's file name and the name the
# program gives the desktop; renaming it would lose the entry users have pinned.
out=$(appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) || { echo "$out"; exit 1; }
findings=$(grep -E '^[EWIP]:' <<<"$out" | grep -v '^P: [^ ]* cid-contains-uppercase-letter ' || true)
[[ -z $findings ]] || { echo "$out"; exit 1; }
echo "ok    $(basename "$metainfo")"

if [[ -n $manifest ]]; then
    xmllint --noout "$manifest"
    echo "ok    $(basename "$manifest")"
fi
