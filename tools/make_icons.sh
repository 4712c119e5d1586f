#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the application icon assets/icons/morvik-vexilaris.svg to the freedesktop sizes
# (assets/icons/hicolor/<N>x<N>/apps/morvik-vexilaris.png) and to the Windows icon
# assets/icons/morvik-vexilaris.ico: six images, 16 to 256 pixels, 32-bit with alpha, each stored
# as an uncompressed bitmap (ImageMagick would store the 256 one as PNG unless told otherwise).
#
# Usage: tools/make_icons.sh        Needs: rsvg-convert (librsvg2-bin), ImageMagick, python3.
set -euo pipefail

dir=$(dirname "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)")/assets/icons
svg=$dir/morvik-vexilaris.svg
sizes=(16 32 48 64 128 256)

pngs=()
for n in "${sizes[@]}"; do
    out=$dir/hicolor/${n}x${n}/apps/morvik-vexilaris.png
    mkdir -p "$(dirname "$out")"
    rsvg-convert -w "$n" -h "$n" "$svg" -o "$out"
    pngs+=("$out")
done

ico=$dir/morvik-vexilaris.ico
convert "${pngs[@]}" -alpha on -compress None -strip "$ico"

# Read the icon directory back: six entries, the sizes above, 32 bits a pixel, bitmap data.
python3 - "$ico" "${sizes[@]}" <<'PY'
import struct, sys
path, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
data = open(path, "rb").read()
reserved, kind, count = struct.unpack_from("<HHH", data, 0)
assert (reserved, kind, count) == (0, 1, len(sizes)), (reserved, kind, count)
found = []
for k in range(count):
    w, h, _, _, _, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * k)
    header = struct.unpack_from("<IiiHH", data, offset)
    assert header[0] == 40, f"entry {k} is not an uncompressed bitmap"
    assert header[4] == 32, f"entry {k} has {header[4]} bits a pixel"
    found.append(header[1])
assert sorted(found) == sorted(sizes), found
print(f"Wrote {path}: {count} bitmaps of {sorted(found)} pixels, 32 bits a pixel")
PY
