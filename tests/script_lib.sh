# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the test scripts (sourced): a private work folder, a private X server, the end of
# the program under test.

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

# Makes the script's private work folder, $trabalho, which goes at exit together with the X
# server and the program the script started (xvfb_pid, app_pid), however the script ends.
make_work_folder() {
    trabalho=$(mktemp -d)
    xvfb_pid="" app_pid=""
    trap remove_work_folder EXIT
}

remove_work_folder() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null || true
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$trabalho"
}

# Waits at most a minute for the program (app_pid) to end by itself, and fails unless it ended
# well; $1 names the step, and $trabalho/$1.log holds what the program printed.
wait_for_exit() {
    local rc=0
    timeout 60 tail --pid="$app_pid" -f /dev/null || { echo "$1: the program did not end" >&2; exit 1; }
    wait "$app_pid" || rc=$?
    app_pid=""
    [[ $rc -eq 0 ]] || { echo "$1: the program ended with $rc" >&2; cat "$trabalho/$1.log" >&2; exit 1; }
}
