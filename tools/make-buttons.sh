#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the button pictures assets/buttons/<name>.svg to 32 x 32 PNGs with a transparent
# background: play, stop, exit, list and ok.
#
# Usage: tools/make-buttons.sh        Needs: rsvg-convert (librsvg2-bin), ImageMagick (identify).
set -euo pipefail

dir=$(dirname "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)")/assets/buttons

for name in play stop exit list ok; do
    rsvg-convert -w 32 -h 32 "$dir/$name.svg" -o "$dir/$name.png"
    # The corner lies outside every badge, so it must come out fully transparent.
    read -r size corner < <(identify -format '%wx%h %[fx:p{0,0}.a]\n' "$dir/$name.png")
    if [[ $size != 32x32 || $corner != 0 ]]; then
        echo "error: $name.png is $size with corner alpha $corner" >&2
        exit 1
    fi
    echo "Wrote $dir/$name.png"
done
