#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the Windows program, unpacked from its zip, under Wine in a private X server (no window
# manager) and in a Wine prefix of its own, and checks what it shows and what it stores in the
# registry.
#
#   e2e_wine.sh PROGRAM.zip FOLDER      (the run's Wine prefix is made in FOLDER)
#
# Nothing but the zip's own files is on the program's DLL search path, so a DLL missing from the
# zip fails the test. The times from start to window are printed. With MV_SCREENSHOT_DIR set, the
# title screen and the verdict are saved there as windows-title.png and windows-verdict.png.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/game_screens.sh"

zip=$1
# A fresh prefix for each run, with a Wine server held from the first program to the last.
mkdir -p "$2"
MV_WINEPREFIX=$(mktemp -u "$2/prefix.XXXXXX")
export MV_WINEPREFIX MV_WINE_GRAPHICS=x11
unset MV_WINDOWS_QT QT_QPA_PLATFORM
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine_run.sh
for tool in Xvfb xdotool import convert unzip python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh windows)" >&2; exit 1; }
done

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT

unzip -q "$zip" -d "$work/zip"
program=$(find "$work/zip" -name 'morvik-vexilaris.exe' -print -quit)
[[ -n $program ]] || { echo "no morvik-vexilaris.exe in $zip" >&2; exit 1; }

start_xvfb

"$run" --start-server

key='HKCU\Software\Morvik\Morvik Vexilaris2'

# Prints a value of the key as "TYPE DATA", or nothing when it is missing.
value() {
    "$run" reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v name="$1" 'tolower($1) == tolower(name) { print $2, $3 }'
}

# Every wait below is for a state of the program. A wait gives up only after five minutes, a
# bound for a program that hangs, not for one that is slow; a program that ends while it is
# waited for fails the step at once.
limit=300
window=""
# Starts the program and waits for its title screen.
start_game() {
    local launched=$EPOCHREALTIME
    "$run" "$program" >"$work/$1.log" 2>&1 &
    app_pid=$!
    window=""
    local since=$SECONDS
    while [[ -z $window ]]; do
        ((SECONDS - since < limit)) || { echo "$1: no main window after $limit s" >&2; cat "$work/$1.log" >&2; exit 1; }
        kill -0 "$app_pid" 2>/dev/null || { echo "$1: the program ended before its window showed" >&2; cat "$work/$1.log" >&2; exit 1; }
        window=$(xdotool search --onlyvisible --name '^Morvik Vexilaris$' 2>/dev/null | head -n 1) || true
        [[ -n $window ]] || sleep 0.05
    done
    awk -v a="$launched" -v b="$EPOCHREALTIME" -v n="$1" 'BEGIN { printf "%s: window after %.2f s\n", n, b - a }'
    # The window may be mapped before Wine gives it its final size.
    local size=""
    while [[ $size != 646x408 ]]; do
        ((SECONDS - since < limit)) || { echo "$1: the window is $size, not 646x408" >&2; exit 1; }
        kill -0 "$app_pid" 2>/dev/null || { echo "$1: the program ended; its window was $size" >&2; exit 1; }
        size=$(xdotool getwindowgeometry "$window" 2>/dev/null | sed -n 's/^ *Geometry: //p')
        [[ $size == 646x408 ]] || sleep 0.05
    done
    wait_for_title "$1"
}

capture() { import -window "$window" "$work/$1.png"; }
# How many colours the flag's place (Image1 at 253, 48 on pJogo, 120 x 80) shows.
flag_colours() {
    convert "$work/$1.png" -crop 120x80+253+98 +repage -format '%k' info:
}

save_screenshot() {
    if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then cp "$work/$1.png" "$MV_SCREENSHOT_DIR/windows-$2.png"; fi
}

# First run: Play shows a framed flag, an answer and OK a verdict, Exit stores the totals.
start_game first
capture title
save_screenshot title title
play
wait_for_question first
capture question
(($(flag_colours question) > 1)) || { echo "no flag shows in its frame" >&2; exit 1; }
option1
watch_for_verdict first
ok
await_watch
verdict=$watched
echo "first: verdict $verdict"
if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then
    capture verdict
    save_screenshot verdict verdict
fi
# Exit clicked during the verdict's pause is handled after it.
quit
wait_for_exit first
answers=$(value TotalRespostas) right=$(value TotalRespostasCertas)
[[ $answers == "REG_DWORD 0x1" ]] || { echo "first run stored TotalRespostas '$answers'" >&2; exit 1; }
[[ $right == "REG_DWORD 0x0" || $right == "REG_DWORD 0x1" ]] || { echo "first run stored TotalRespostasCertas '$right'" >&2; exit 1; }
echo "first: stored $answers answers, $right right"

# Second run: the totals are read back at start. The values are then taken away behind the
# program's back, so the write at Exit stores the totals the program holds in memory: what it
# read at start plus this run's answer.
start_game second
"$run" reg delete "$key" /v TotalRespostas /f >/dev/null
"$run" reg delete "$key" /v TotalRespostasCertas /f >/dev/null
play
wait_for_question second
option1
watch_for_verdict second
ok
await_watch
quit
wait_for_exit second
answers=$(value TotalRespostas)
[[ $answers == "REG_DWORD 0x2" ]] || { echo "second run stored TotalRespostas '$answers', not 2: the first run's total was not read back" >&2; exit 1; }
echo "second: stored $answers answers, $(value TotalRespostasCertas) right"

# Third run: told to close from outside (taskkill without /f, as ending the task does), the
# program closes its window, and the run's answer is stored all the same.
start_game taskkill
play
wait_for_question taskkill
option1
watch_for_verdict taskkill
ok
await_watch
wait_for_verdict_end taskkill
"$run" taskkill /im morvik-vexilaris.exe >/dev/null
wait_for_exit taskkill
answers=$(value TotalRespostas)
[[ $answers == "REG_DWORD 0x3" ]] || { echo "taskkill: stored TotalRespostas '$answers', not 3" >&2; exit 1; }
echo "taskkill: stored $answers answers"
