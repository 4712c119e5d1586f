#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows program on a screen at 200% (192 dpi) under Wine, in a prefix of its own and a
# private X server: Qt lays the window out at twice its size and draws the flag from its 2x
# picture. A program that did not scale itself would show a window of 646 x 408. (Wine does not hold
# a program to the DPI awareness its manifest declares: tst_resources checks that declaration.)
# With MV_SCREENSHOT_DIR set, the question is saved there as windows-2x.png.
#
#   scale_wine.sh PROGRAM.zip WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/game_screens.sh"

zip=$(realpath "$1")
export MV_WINEPREFIX=$2 MV_WINE_GRAPHICS=x11
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset MV_WINDOWS_QT QT_QPA_PLATFORM QT_SCALE_FACTOR
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine_run.sh
fail() { echo "scale: $*" >&2; exit 1; }

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT
rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"
"$run" --start-server
unzip -q "$zip" -d "$work/zip"
program=$(find "$work/zip" -name morvik-vexilaris.exe -print -quit)
# A screen large enough for the window at 2x.
start_xvfb 2560x1600
# Windows' scale of the screen, as its display settings write it.
"$run" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null

"$run" "$program" >"$work/game.log" 2>&1 &
app_pid=$!
window=$(wait_for_window '^Morvik Vexilaris$') || fail "no window: $(cat "$work/game.log")"
# Wine may map the window before it has its final size: wait for 2x, or for the title screen
# drawn at 1x (Play on its blue disc at 550, 24), which fails at once.
since=$SECONDS
while size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p') && [[ $size != 1292x816 ]]; do
    ((SECONDS - since < 300)) || fail "at 192 dpi the window stayed $size, not 1292x816 (twice 646x408)"
    if [[ $size == 646x408 && $(window_colour 550 24) == 50,124,211 ]]; then
        fail "at 192 dpi the window is drawn at 646x408, not at twice that size"
    fi
    sleep 0.05
done
# Coordinates twice those of the window at 100%: the title screen is drawn once Play shows on its
# blue disc (of the 2x picture).
wait_for_colour "title screen at 2x" 1100 48 50,125,212 >/dev/null
click 1124 48 # Play
wait_for_colour "question at 2x" 502 192 192,220,192 >/dev/null # the flag's frame
import -window "$window" "$work/shot.png"
# The flag fills its 240 x 160 place.
colours=$(convert "$work/shot.png" -crop 240x160+506+196 +repage -format '%k' info:)
((colours > 1)) || fail "no flag shows in its frame at 2x"
if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then cp "$work/shot.png" "$MV_SCREENSHOT_DIR/windows-2x.png"; fi
click 1214 48 # Exit
wait_for_exit game
echo "at 192 dpi: window $size, a flag of $colours colours"
