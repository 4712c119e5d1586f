#!/usr/bin/env bash
# Validates the Linux desktop entry and AppStream metainfo, and the Windows manifest's XML.
# Usage: tools/check-desktop-files.sh
# Needs: desktop-file-validate (desktop-file-utils), appstreamcli (appstream), xmllint (libxml2-utils).
set -euo pipefail

assets=$(dirname "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)")/assets
id=io.github.morvik.MorvikVexilaris

# Hints (such as two main categories) are printed but are not errors.
out=$(desktop-file-validate "$assets/$id.desktop")
[[ -n $out ]] && echo "$out"
if grep -qE ': (error|warning):' <<<"$out"; then exit 1; fi
echo "ok    $id.desktop"

# Errors and warnings fail; infos and pedantic notes are accepted.
out=$(appstreamcli validate --no-net --no-color "$assets/$id.metainfo.xml" 2>&1) || { echo "$out"; exit 1; }
if grep -qE '^(E|W):' <<<"$out"; then echo "$out"; exit 1; fi
echo "ok    $id.metainfo.xml"

xmllint --noout "$assets/windows/morvik-vexilaris.manifest"
echo "ok    windows/morvik-vexilaris.manifest"
