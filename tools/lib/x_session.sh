# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts of tests, benchmarks and tools (sourced): a private work folder, a private
# X server, waits for a window and for a pixel of it, and the end of the program under test.
# What a script starts through these goes with the script, however it ends.
#
#   make_work_folder          $work, a new folder, removed at exit with the X server and the
#                             program the script started (xvfb_pid, app_pid)
#   start_xvfb [WxH]          a private X server and the session's own folders
#   wait_for_window NAME      the id of the program's window of that title, once it shows
#   window_colour X Y         the colour of a pixel of $window now
#   wait_for_colour, wait_for_other_colour, watch_for_colour and await_watch: a pixel of $window
#   wait_for_exit STEP        the end of the program (app_pid), which must end well
#
# Every wait is for a state. Its five minutes are a bound for a program that hangs, not for a slow
# one, and a program that ends while it is waited for fails the wait at once.

x_session_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
x_session_bound=300

# Makes the script's private work folder, $work, which goes at exit together with the X server and
# the program the script started (xvfb_pid, app_pid). A script with more to end at exit calls
# remove_work_folder last in its own trap.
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

# Starts Xvfb with a screen of WxH pixels (1280x1024 by default) on a display that the server picks
# itself among the free ones, so servers started side by side never race for a number; exports
# DISPLAY, and gives the session its own runtime and configuration folders under $work. The
# session has no D-Bus session bus: its address fails at once, where none would have libdbus
# start one of its own that outlives the script. A Wayland session's variables go: with them Qt
# would try the compositor of the desktop the script runs in before X11. -noreset: a server that
# resets as its last client leaves refuses the next one meanwhile.
start_xvfb() {
    local size=${1:-1280x1024} since=$SECONDS
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    until [[ -s $work/display ]]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || ((SECONDS - since >= x_session_bound)); then
            echo "Xvfb did not start" >&2
            cat "$work/xvfb.log" >&2
            return 1
        fi
        sleep 0.02
    done
    export DISPLAY=":$(head -n 1 "$work/display")"
    export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY WAYLAND_SOCKET XDG_SESSION_TYPE
}

# Whether the process $1 runs: it exists and is not a zombie waiting to be reaped.
process_runs() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    [[ ${stat##*) } != Z* ]]
}

# Prints the id of the first visible window whose whole title matches NAME (an extended regular
# expression), once one shows; fails when the program (app_pid, if set) ends first.
wait_for_window() {
    local name=$1 since=$SECONDS id
    while :; do
        id=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -n 1) || true
        [[ -n $id ]] && { echo "$id"; return 0; }
        if [[ -n ${app_pid:-} ]] && ! process_runs "$app_pid"; then
            echo "the program ended before a window '$name' showed" >&2
            return 1
        fi
        ((SECONDS - since < x_session_bound)) || { echo "no window '$name' after $x_session_bound s" >&2; return 1; }
        sleep 0.05
    done
}

# The colour ("r,g,b") of the pixel at x, y of the window $window, read from the X server.
window_colour() { "$x_session_lib/x_pixel.py" get "$window" "$1" "$2"; }

# Waits for the program (app_pid) to end by itself, and fails unless it ended well; $1 names the
# step, and $work/$1.log holds what the program printed.
wait_for_exit() {
    local rc=0
    timeout "$x_session_bound" tail --pid="$app_pid" -f /dev/null ||
        { echo "$1: the program did not end" >&2; cat "$work/$1.log" >&2; exit 1; }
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
wait_for_colour() {
    local step=$1
    shift
    timeout "$x_session_bound" "$x_session_lib/x_pixel.py" wait ${app_pid:+--pid "$app_pid"} \
        "$window" "$@" || { echo "$step: the window did not show ${*:3} at $1, $2" >&2; program_log "$step"; exit 1; }
}

# Waits until the pixel at x, y of the window $window shows none of the colours given.
wait_for_other_colour() {
    local step=$1
    shift
    timeout "$x_session_bound" "$x_session_lib/x_pixel.py" wait-other ${app_pid:+--pid "$app_pid"} \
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
    timeout "$x_session_bound" "$x_session_lib/x_pixel.py" wait --ready "$work/watch.ready" \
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
