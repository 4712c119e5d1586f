#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Rewrites the Linux build's pictures of the OK caption and an option's at scales of 1 and 2, which
# tests/windows/captions_wine.sh compares the Windows build's with, drawn in a private X server.
#
#   tools/make_caption_pictures.sh [BUILD]     BUILD: the Linux build folder, build by default
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/x_session.sh"
program=$(realpath "${1:-$here/../build}")/tests/ui/caption_pictures
out=$here/../tests/windows/captions
[[ -x $program ]] || { echo "$program is missing: build the target caption_pictures" >&2; exit 1; }

make_work_folder
start_xvfb
mkdir -p "$out"
"$program" "$out"
QT_SCALE_FACTOR=2 "$program" "$out"
# No time or other changing chunk, so an unchanged picture stays the same file.
for f in "$out"/*.png; do mogrify -strip -define png:exclude-chunks=date,time,tIME "$f"; done
echo "wrote $out/{ok,option}{,@2x}.png"
