#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks the flag pictures in assets/flags against what the program relies on: the 197 files
# 000.png to 196.png at 120 x 80 and their @2x twins at 240 x 160, 8-bit RGBA without a time
# stamp; the map's names equal to the catalogue's; each flag centred, filling its picture along
# one side, fully opaque (Nepal's pennants aside), with fully transparent margins, at the same
# place in both pictures; the 2x picture halved close to the 1x one; and the 197 flags pairwise
# different as they show on the frame's money green, so look-alikes that differ only in shape
# (Indonesia and Monaco) stay apart. Lists the closest pairs so look-alikes can be eyed.
#
# Usage: tools/check_flags.sh [flags-directory]      Exit status 0 when every check passes.
#        tools/check_flags.sh --names   only the map's names against the catalogue's (quick;
#                                        make test runs it)
# Needs: ImageMagick (convert), python3; python3 alone for --names.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(dirname "$here")
names_only=false
if [[ ${1:-} == --names ]]; then
    names_only=true
    shift
fi
dir=${1:-$root/assets/flags}
catalogue=$root/src/core/catalogue.cpp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$here/make_flags.sh" --list >"$work/map.tsv"
if $names_only; then
    python3 - "$work/map.tsv" "$catalogue" <<'PY'
import re, sys
from itertools import zip_longest

map_path, catalogue_path = sys.argv[1:]
names = [l.rstrip("\n").split("\t")[2] for l in open(map_path, encoding="utf-8")]
src = open(catalogue_path, encoding="utf-8").read()
body = src[src.index("Paises[NumPaises]"):]
catalogue = re.findall(r'"([^"]*)"', body[: body.index("};")])
wrong = [f"{i}: the art has {a!r}, the catalogue {b!r}"
         for i, (a, b) in enumerate(zip_longest(names, catalogue)) if a != b]
for w in wrong:
    print("FAIL  " + w)
if wrong:
    sys.exit(1)
print(f"ok    the art's {len(names)} names equal the catalogue's, index by index")
PY
    exit
fi
names=()
for ((i = 0; i < 197; i++)); do names+=("$(printf '%s/%03d' "$dir" $i)"); done
# Every picture's raw RGBA, one file each.
for k in 1 2; do
    suffix=""
    [[ $k == 2 ]] && suffix=@2x
    files=("${names[@]/%/$suffix.png}")
    identify -format '%f %wx%h %z %[channels]\n' "${files[@]}" >"$work/identify-$k.txt"
    convert "${files[@]}" -depth 8 +adjoin "rgba:$work/$k-%03d.rgba"
done
ls "$dir" >"$work/listing.txt"

python3 - "$work" "$catalogue" "$dir" <<'PY'
import os, re, sys

work, catalogue_path, folder = sys.argv[1:]
N, W, H = 197, 120, 80
NEPAL = 122
GREEN = (192, 220, 192)
failures = []

def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)

expected = sorted([f"{i:03}.png" for i in range(N)] + [f"{i:03}@2x.png" for i in range(N)])
check(open(f"{work}/listing.txt").read().split() == expected,
      "the folder holds exactly 000.png to 196.png and their @2x twins")
for k in (1, 2):
    lines = open(f"{work}/identify-{k}.txt").read().split("\n")[:-1]
    bad = [l for l in lines if l.split()[1:] != [f"{k * W}x{k * H}", "8", "srgba"]]
    check(not bad, f"{k}x pictures are {k * W} x {k * H}, 8-bit RGBA" + (f": {bad[:3]}" if bad else ""))
stamped = []
for name in expected:
    data = open(os.path.join(folder, name), "rb").read()
    if b"tIME" in data or b"date:" in data:
        stamped.append(name)
check(not stamped, "no picture carries a time stamp" + (f": {stamped[:3]}" if stamped else ""))

rows = [l.rstrip("\n").split("\t") for l in open(f"{work}/map.tsv", encoding="utf-8")]
names = [r[2] for r in rows]
src = open(catalogue_path, encoding="utf-8").read()
body = src[src.index("Paises[NumPaises]"):]
catalogue = re.findall(r'"([^"]*)"', body[: body.index("};")])
check([int(r[0]) for r in rows] == list(range(N)), "map holds indices 0 to 196 in order")
check(len({r[1] for r in rows}) == N, "map uses 197 different codes")
check(names == catalogue, "map names equal the catalogue's names, index by index")

raw = {(k, i): open(f"{work}/{k}-{i:03}.rgba", "rb").read() for k in (1, 2) for i in range(N)}

def pixel(k, i, x, y):
    o = (y * k * W + x) * 4
    return raw[k, i][o:o + 4]

def box(k, i):
    xs, ys = [], []
    for y in range(k * H):
        for x in range(k * W):
            if pixel(k, i, x, y)[3]:
                xs.append(x); ys.append(y)
    return min(xs), min(ys), max(xs), max(ys)

shape_faults, agree_faults = [], []
for i in range(N):
    x0, y0, x1, y1 = box(1, i)
    w, h = x1 - x0 + 1, y1 - y0 + 1
    if not (w == W or h == H) or abs(x0 - (W - 1 - x1)) > 1 or abs(y0 - (H - 1 - y1)) > 1:
        shape_faults.append(f"{i} {names[i]}: flag at {x0},{y0} {w}x{h}")
    if box(2, i) != (2 * x0, 2 * y0, 2 * x1 + 1, 2 * y1 + 1):
        shape_faults.append(f"{i} {names[i]}: the 2x flag is not at twice the 1x place")
    if i != NEPAL and any(pixel(1, i, x, y)[3] != 255 for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)):
        shape_faults.append(f"{i} {names[i]}: not fully opaque inside")
    # 2x halved by 2 x 2 averages of premultiplied colour, against 1x.
    total = 0
    for y in range(H):
        for x in range(W):
            a = pixel(1, i, x, y)
            quad = [pixel(2, i, 2 * x + dx, 2 * y + dy) for dy in (0, 1) for dx in (0, 1)]
            alpha = sum(q[3] for q in quad) / 4
            for c in range(3):
                half = sum(q[c] * q[3] for q in quad) / (4 * 255)
                total += abs(a[c] * a[3] / 255 - half)
            total += abs(a[3] - alpha)
    mean = total / (W * H * 4)
    if mean > 4:
        agree_faults.append(f"{i} {names[i]}: mean difference {mean:.2f}")
check(not shape_faults, "each flag centred, filling one side, opaque, transparent around, "
      "at twice the place at 2x" + "".join("\n      " + f for f in shape_faults))
check(not agree_faults, "each 2x picture halved is within 4 of the 1x picture on average"
      + "".join("\n      " + f for f in agree_faults))

# As shown on the frame: each flag over money green, RGB only.
def shown(i):
    out = bytearray()
    for y in range(H):
        for x in range(W):
            r, g, b, a = pixel(1, i, x, y)
            out += bytes(round((c * a + z * (255 - a)) / 255) for c, z in zip((r, g, b), GREEN))
    return bytes(out)

cells = [shown(i) for i in range(N)]
check(len(set(cells)) == N, "the 197 flags, as shown on the frame, are pairwise different")

# Closeness: mean absolute channel difference over a coarse 4 x 4 block average, then the exact
# share of differing pixels for the closest pairs.
def coarse(c):
    out = []
    for by in range(0, H, 4):
        for bx in range(0, W, 4):
            for ch in range(3):
                out.append(sum(c[((by + dy) * W + bx + dx) * 3 + ch] for dy in range(4) for dx in range(4)) // 16)
    return out

small = [coarse(c) for c in cells]
pairs = []
for i in range(N):
    si = small[i]
    for j in range(i + 1, N):
        pairs.append((sum(abs(a - b) for a, b in zip(si, small[j])) / len(si), i, j))
pairs.sort()

def exact(i, j):
    a, b = cells[i], cells[j]
    return sum(a[k:k + 3] != b[k:k + 3] for k in range(0, len(a), 3)) / (W * H)

print("closest pairs (mean channel difference 0-255 on 4x4 blocks; share of pixels that differ):")
watch = {(77, 116), (147, 178)}
shown_pairs = set()
for d, i, j in pairs[:10] + [p for p in pairs if (p[1], p[2]) in watch]:
    if (i, j) in shown_pairs:
        continue
    shown_pairs.add((i, j))
    print(f"  {i:3} {names[i]:<20} {j:3} {names[j]:<20} {d:6.2f}  {exact(i, j):6.1%}")

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("all checks passed")
PY
