# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the test scripts (sourced): a private work folder, a private X server, the states of
# the window under test, the end of the program under test.

# Starts Xvfb on a free display that the server chooses itself, its log in the folder $1, and
# exports DISPLAY. Sets xvfb_pid; the caller kills it.
start_xvfb() {
    local work=$1
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 300); do [[ -s $work/display ]] && break; sleep 0.1; done
    [[ -s $work/display ]] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
}

# Makes the script's private work folder, $work, which goes at exit together with the X
# server and the program the script started (xvfb_pid, app_pid), however the script ends.
make_work_folder() {
    work=$(mktemp -d)
    xvfb_pid="" app_pid=""
    trap remove_work_folder EXIT
}

remove_work_folder() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}

# Waits for the program (app_pid) to end by itself, and fails unless it ended well; $1 names the
# step, and $work/$1.log holds what the program printed. Five minutes is a bound for a program
# that hangs, not for a slow one.
wait_for_exit() {
    local rc=0
    timeout 300 tail --pid="$app_pid" -f /dev/null || { echo "$1: the program did not end" >&2; cat "$work/$1.log" >&2; exit 1; }
    wait "$app_pid" || rc=$?
    app_pid=""
    [[ $rc -eq 0 ]] || { echo "$1: the program ended with $rc" >&2; cat "$work/$1.log" >&2; exit 1; }
}

# What the program printed in the step "$1" (named "run: what"), from $work/run.log.
program_log() {
    local log=$work/${1%%:*}.log
    [[ -f $log ]] && cat "$log" >&2
    return 0
}

# Waits until the pixel at x, y of the window $window shows one of the colours given ("r,g,b"),
# and prints the colour; $1 names the step. The colours seen on the way go to the standard error.
# Five minutes is a bound for a program that hangs, not for a slow one.
wait_for_colour() {
    local step=$1
    shift
    timeout 300 "$(dirname "${BASH_SOURCE[0]}")/x_pixel.py" wait ${app_pid:+--pid "$app_pid"} \
        "$window" "$@" || { echo "$step: the window did not show ${*:3} at $1, $2" >&2; program_log "$step"; exit 1; }
}

# Waits until the pixel at x, y of the window $window shows none of the colours given.
wait_for_other_colour() {
    local step=$1
    shift
    timeout 300 "$(dirname "${BASH_SOURCE[0]}")/x_pixel.py" wait-other ${app_pid:+--pid "$app_pid"} \
        "$window" "$@" >/dev/null || { echo "$step: $1, $2 still shows ${*:3}" >&2; program_log "$step"; exit 1; }
}

# Watches, in the background, for the pixel at x, y of the window $window to show one of the
# colours given; returns once the first reading is made, so a state that the next click brings
# and that lasts only a moment is seen however late the watch would have started. $1 names the
# step. await_watch waits for the watch to end, and sets watched to the colour seen.
watch_for_colour() {
    watch_step=$1
    shift
    rm -f "$work/watch.ready"
    timeout 300 "$(dirname "${BASH_SOURCE[0]}")/x_pixel.py" wait --ready "$work/watch.ready" \
        ${app_pid:+--pid "$app_pid"} "$window" "$@" >"$work/watch.out" &
    watch_pid=$!
    watch_what="${*:3} at $1, $2"
    while [[ ! -e $work/watch.ready ]]; do
        kill -0 "$watch_pid" 2>/dev/null || break
        sleep 0.01
    done
}

await_watch() {
    wait "$watch_pid" || { echo "$watch_step: the window did not show $watch_what" >&2; program_log "$watch_step"; exit 1; }
    watched=$(cat "$work/watch.out")
}

# The game's screens, told by a pixel of each (client coordinates of the main window):
# the title screen is painted once Play shows on its blue disc; a question is on show once the
# flag's frame (Image1's, at 251, 96) is drawn in money green; the verdict panel (200, 335)
# shows green or red for a second, so it is watched for from before the click on OK.
wait_for_title() { wait_for_colour "$1: title screen" 550 24 50,124,211 >/dev/null; }
wait_for_question() { wait_for_colour "$1: question" 251 96 192,220,192 >/dev/null; }
watch_for_verdict() { watch_for_colour "$1: verdict" 200 335 0,128,0 255,0,0; }
wait_for_verdict_end() { wait_for_other_colour "$1: end of the verdict" 200 335 0,128,0 255,0,0; }
