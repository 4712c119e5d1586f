#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks assets/flags.png against what the program relies on: 480 x 4000, every pixel opaque, the
# map's names equal to the catalogue's, the three spare cells plain green, and the 197 flags
# pairwise different. Lists the closest pairs so look-alikes can be eyed.
#
# Usage: tools/check-flag-sheet.sh [sheet.png]      Exit status 0 when every check passes.
# Needs: ImageMagick (convert, identify), python3.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
sheet=${1:-$root/assets/flags.png}
catalogue=$root/src/core/catalogue.cpp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

size=$(identify -format '%wx%h' "$sheet")
# Without an alpha channel -alpha extract yields all white, i.e. opaque.
min_alpha=$(convert "$sheet" -alpha extract -format '%[fx:minima]' info:)
"$here/make-flag-sheet.sh" --list >"$work/map.tsv"
convert "$sheet" -alpha off -depth 8 "rgb:$work/sheet.rgb"

python3 - "$size" "$min_alpha" "$work/map.tsv" "$catalogue" "$work/sheet.rgb" <<'PY'
import re, sys

size, min_alpha, map_path, catalogue_path, rgb_path = sys.argv[1:]
W, H, CW, CH, N = 480, 4000, 120, 80, 197
GREEN = bytes((192, 220, 192))
failures = []

def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)

check(size == f"{W}x{H}", f"size {size}, expected {W}x{H}")
check(float(min_alpha) == 1.0, f"smallest alpha {min_alpha}, expected 1 (opaque)")

rows = [l.rstrip("\n").split("\t") for l in open(map_path, encoding="utf-8")]
names = [r[2] for r in rows]
src = open(catalogue_path, encoding="utf-8").read()
body = src[src.index("Paises[NumPaises]"):]
catalogue = re.findall(r'"([^"]*)"', body[: body.index("};")])
check([int(r[0]) for r in rows] == list(range(N)), "map holds indices 0 to 196 in order")
check(len({r[1] for r in rows}) == N, "map uses 197 different codes")
check(names == catalogue, "map names equal the catalogue's names, index by index")

data = open(rgb_path, "rb").read()
def cell(i):
    x, y = CW * (i % 4), CH * (i // 4)
    return b"".join(data[((y + r) * W + x) * 3:((y + r) * W + x + CW) * 3] for r in range(CH))

cells = [cell(i) for i in range(200)]
check(all(c == GREEN * (CW * CH) for c in cells[N:]), "cells 197 to 199 are plain green")
check(all(c != GREEN * (CW * CH) for c in cells[:N]), "no flag cell is blank")
check(len(set(cells[:N])) == N, "the 197 flag cells are pairwise different")

# Closeness: mean absolute channel difference over a coarse 4 x 4 block average, then the exact
# share of differing pixels for the closest pairs.
def coarse(c):
    out = []
    for by in range(0, CH, 4):
        for bx in range(0, CW, 4):
            for ch in range(3):
                out.append(sum(c[((by + dy) * CW + bx + dx) * 3 + ch] for dy in range(4) for dx in range(4)) // 16)
    return out

small = [coarse(c) for c in cells[:N]]
pairs = []
for i in range(N):
    si = small[i]
    for j in range(i + 1, N):
        d = sum(abs(a - b) for a, b in zip(si, small[j])) / len(si)
        pairs.append((d, i, j))
pairs.sort()

def exact(i, j):
    a, b = cells[i], cells[j]
    differing = sum(a[k:k + 3] != b[k:k + 3] for k in range(0, len(a), 3))
    return differing / (CW * CH)

print("closest pairs (mean channel difference 0-255 on 4x4 blocks; share of pixels that differ):")
watch = {(77, 116), (147, 178)}
shown = set()
for d, i, j in pairs[:10] + [p for p in pairs if (p[1], p[2]) in watch]:
    if (i, j) in shown:
        continue
    shown.add((i, j))
    print(f"  {i:3} {names[i]:<20} {j:3} {names[j]:<20} {d:6.2f}  {exact(i, j):6.1%}")

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all checks passed")
PY
