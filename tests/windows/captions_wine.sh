#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The OK caption and an option's, as the Windows build draws them under Wine on an X display at
# scales of 1 and 2, against the same captions drawn by the Linux build (captions/, made by
# tools/make_caption_pictures.sh): they must read alike, stroke for stroke and as bold. Each
# picture is compared pixel by pixel; a pixel counts as different when its colour is more than a
# quarter of the scale away from the Linux one. Strokes missing, bold lost or a caption set wider
# or narrower change far more pixels than the two rasterisers' shading of the same outlines does.
#
#   captions_wine.sh CAPTION_PICTURES.exe FOLDER REFERENCES   (the Wine prefix is made in FOLDER)
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"

program=$(realpath "$1") references=$(realpath "$3")
mkdir -p "$2"
MV_WINEPREFIX=$(mktemp -u "$(realpath "$2")/prefix.XXXXXX")
export MV_WINEPREFIX MV_WINE_GRAPHICS=x11
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine_run.sh
for tool in Xvfb compare identify; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh windows)" >&2; exit 1; }
done
# At most this share of a caption's pixels, in thousandths, may differ.
readonly allowed=5

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT
"$run" --start-server
start_xvfb
mkdir "$work/shots"
windows_folder="Z:${work//\//\\}\\shots"
"$run" "$program" "$windows_folder" >"$work/scale1.log" 2>&1 || { cat "$work/scale1.log" >&2; exit 1; }
QT_SCALE_FACTOR=2 "$run" "$program" "$windows_folder" >"$work/scale2.log" 2>&1 ||
    { cat "$work/scale2.log" >&2; exit 1; }

failed=0
for name in ok option ok@2x option@2x; do
    ref=$references/$name.png got=$work/shots/$name.png
    [[ -f $got ]] || { echo "$name: the Windows build wrote no picture" >&2; failed=1; continue; }
    ref_size=$(identify -format '%wx%h' "$ref") got_size=$(identify -format '%wx%h' "$got")
    if [[ $ref_size != "$got_size" ]]; then
        echo "$name: the Windows caption is $got_size, the Linux one $ref_size" >&2
        failed=1
        continue
    fi
    # compare prints the count on the standard error, and exits 1 when the pictures differ at all.
    differ=$(compare -metric AE -fuzz 25% "$ref" "$got" "$work/$name-diff.png" 2>&1 >/dev/null || true)
    pixels=$(identify -format '%[fx:w*h]' "$ref")
    echo "$name: $differ of $pixels pixels differ from the Linux caption's"
    if ! [[ $differ =~ ^[0-9]+$ ]] || ((differ * 1000 > pixels * allowed)); then
        echo "$name: the Windows caption does not read as the Linux one (more than $allowed in 1000 pixels differ)" >&2
        if [[ -n ${MV_CAPTION_DIFF_DIR:-} ]]; then
            mkdir -p "$MV_CAPTION_DIFF_DIR"
            cp "$got" "$MV_CAPTION_DIFF_DIR/$name-windows.png"
            cp "$work/$name-diff.png" "$MV_CAPTION_DIFF_DIR/$name-diff.png"
        fi
        failed=1
    fi
done
exit "$failed"
