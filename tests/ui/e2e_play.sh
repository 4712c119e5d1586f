#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built program with the mouse in a private X server (no window manager) and checks
# the totals it stores, and that the files it leaves are the ones its manual page names.
#
#   e2e_play.sh /absolute/path/to/morvik-vexilaris /path/to/built/morvik-vexilaris.6
#
# X queues the clicks in order and the program handles them in order; clicks made during the
# verdict's pause must be handled after it. Steps wait for states of the window, never for a time.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/game_screens.sh"

program=$1
manual=$2
for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh)" >&2; exit 1; }
done

make_work_folder

start_xvfb
# Under a sanitizer build: leaks of system libraries are not the program's.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

window=""
# Starts the program with an empty store and waits for its title screen. Five minutes is a bound
# for a program that hangs (this test runs under the sanitizers too).
start_game() {
    export XDG_CONFIG_HOME=$work/config-$1
    "$program" >"$work/$1.log" 2>&1 &
    app_pid=$!
    window=$(wait_for_window '^Morvik Vexilaris$') || { cat "$work/$1.log" >&2; exit 1; }
    wait_for_title "$1"
}

check_totals() { stored_totals_are "$@" || exit 1; }

# One question answered, then Exit once the verdict has shown.
start_game exit
play; option1
watch_for_verdict exit
ok
await_watch
quit
wait_for_exit exit
check_totals exit 1

# The configuration folder holds the totals' file alone, named as the manual page names it under
# FILES.
files=$(cd "$XDG_CONFIG_HOME" && find . -type f | sed 's|^\./||' | sort)
manual_file=$(sed -n 's|^\.I \$XDG_CONFIG_HOME/||p' "$manual")
if [[ -z $manual_file || $files != "$manual_file" ]]; then
    echo "the program left in its configuration folder:" >&2
    echo "$files" >&2
    echo "the manual page names: ${manual_file:-no file}" >&2
    exit 1
fi
echo "the file is named as the manual page says: $manual_file"

# A click made during the verdict's pause is handled after it, on the next question.
start_game pause
play; option1; ok; option1
quit
wait_for_exit pause
check_totals pause 2

# A double-click on an option is one answer: its second press counts nothing.
start_game double
play
wait_for_question double
xdotool mousemove --window "$window" 160 227 click --repeat 2 --delay 80 1
watch_for_verdict double
ok
await_watch
quit
wait_for_exit double
check_totals double 1

# Told to stop: the run's answer is stored all the same.
start_game sigterm
play; option1
watch_for_verdict sigterm
ok
await_watch
wait_for_verdict_end sigterm
kill -TERM "$app_pid"
wait_for_exit sigterm
check_totals sigterm 1
