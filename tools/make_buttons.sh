#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the button pictures assets/buttons/<name>.svg with a transparent background: play,
# stop, exit, list and ok, each at 32 x 32 (<name>.png) and at 64 x 64 for screens of device pixel
# ratio 2 (<name>@2x.png, which Qt picks by itself).
#
# rsvg-convert writes no time stamp, so the output is byte-for-byte reproducible with the version
# it was made with, librsvg 2.54.7 (Debian 12); another version is refused, since its anti-aliasing
# differs, unless ANY_TOOL_VERSION=1.
#
# Usage: tools/make_buttons.sh        Needs: rsvg-convert (librsvg2-bin), ImageMagick (identify).
set -euo pipefail

readonly rsvg_version=2.54.7
dir=$(dirname "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)")/assets/buttons

have=$(rsvg-convert --version | awk '{ print $NF }')
if [[ ${ANY_TOOL_VERSION:-0} != 1 && $have != "$rsvg_version" ]]; then
    echo "error: rsvg-convert $have; the committed pictures were made with $rsvg_version" \
        "(ANY_TOOL_VERSION=1 to go on)" >&2
    exit 1
fi

for name in play stop exit list ok; do
    for scale in 1 2; do
        n=$((32 * scale))
        out=$dir/$name.png
        [[ $scale == 2 ]] && out=$dir/$name@2x.png
        rsvg-convert -w $n -h $n "$dir/$name.svg" -o "$out"
        # The corner lies outside every badge, so it must come out fully transparent.
        read -r size corner < <(identify -format '%wx%h %[fx:p{0,0}.a]\n' "$out")
        if [[ $size != "${n}x$n" || $corner != 0 ]]; then
            echo "error: $out is $size with corner alpha $corner" >&2
            exit 1
        fi
        echo "Wrote $out"
    done
done
