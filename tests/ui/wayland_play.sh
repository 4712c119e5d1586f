#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built program as a native Wayland client, as a Wayland desktop starts it (no X11 to
# fall back on), in a private Weston compositor; the pointer and keyboard are the compositor's.
#
#   wayland_play.sh /absolute/path/to/morvik-vexilaris /path/to/its.desktop
#
# The compositor says which windows the program shows, with their role, title and application id,
# and where it put them (wayland_screen.py), and what the program asked of it (its log).
# Steps wait for states, never for a time. With MV_SCREENSHOT_DIR set, the pictures of the
# compositor's output are left there.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/lib/wayland_session.sh"
source "$here/../../tools/lib/game_screens.sh"

program=$1
app_id=$(basename "$2" .desktop)
screen=$here/../../tools/lib/wayland_screen.py
for tool in Xvfb xdotool weston weston-debug weston-screenshooter python3; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh)" >&2; exit 1; }
done

make_work_folder
start_weston
# Under a sanitizer build: leaks of system libraries are not the program's, nor worth a word.
export LSAN_OPTIONS="suppressions=$here/lsan-system.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The main window's content, the same size everywhere: what tells it from a box of the same title.
main_size=646x408

fail() {
    echo "$run: $*" >&2
    program_log "$run"
    exit 1
}

# Starts the program with the store of this run; what the compositor logs from here on is this
# run's.
start_game() {
    run=$1
    export XDG_CONFIG_HOME=$work/config-$run
    mkdir -p "$XDG_CONFIG_HOME"
    [[ -z ${2:-} ]] || "$2"
    log_start=$(($(wc -l <"$work/weston.log") + 1))
    "${wayland_client[@]}" "$program" >"$work/$run.log" 2>&1 &
    app_pid=$!
}

# The requests the compositor received in this run, as "CLIENT REQUEST" lines.
requests() { tail -n "+$log_start" "$work/weston.log" | sed -n 's/^\[[^]]*\]\[proto\] client \(0x[0-9a-f]*\) rq /\1 /p'; }

# The client and the object of the top-level window whose title was last set to $1.
toplevel_titled() { requests | sed -n "s/^\(0x[0-9a-f]*\) \(xdg_toplevel@[0-9]*\)\.set_title(\"$1\")\$/\1 \2/p" | tail -n 1; }

# Waits until the process shows a window of that title (and content size) and sets its role, its
# application id, its top and right edges (title bar included) and its content's corner (x, y) on
# the output.
await_window() {
    local line rest
    line=$(timeout "$x_session_bound" "$screen" wait "$app_pid" "$@") ||
        fail "no window '$1' ${2:-} on the compositor's output"
    read -r role shown_app_id _ top right _ x y rest <<<"$line"
    [[ $x != - ]] || fail "the window '$1' declared no opaque content"
}

# The main window: a native Wayland top-level window known by the desktop entry's name (the
# compositor takes its icon and its place in the task bar from there), showing the title screen.
await_main_window() {
    await_window 'Morvik Vexilaris' "$main_size"
    [[ $role == xdg_toplevel ]] || fail "the main window is a $role, not a Wayland top-level window"
    [[ $shown_app_id == "$app_id" ]] || fail "the main window's application id is $shown_app_id, not $app_id"
    client_x=$x client_y=$y
    wait_for_title "$run"
}

# A click at x, y of the main window's client area.
click() { output_click $((client_x + $1)) $((client_y + $2)); }
check_totals() { stored_totals_are "$run" "$1" || fail "the totals above are not the run's"; }

# A run that went well leaves the program's log empty: Qt warns there of what a Wayland
# compositor refused it (to activate or place a window, to read the screen...).
check_quiet() {
    [[ ! -s $work/$run.log ]] || fail "the program said: $(cat "$work/$run.log")"
}

# One question answered; the verdict shows, green or red, and its second runs on.
answer_one() {
    play
    wait_for_question "$run"
    option1
    watch_for_verdict "$run"
    ok
    await_watch
}

# Whether the compositor was asked to make the top-level window $1 a dialog of $2.
is_dialog_of() { requests | grep -xF "$client $1.set_parent($2)" >/dev/null; }

# The error box before the window: a regular file where the store's folder goes makes its first
# write fail. The box shows alone, drawn in the Sky style with its icon; Return (the keyboard goes
# to the window the compositor has just shown) closes it, then the window opens and goes on.
block_store() { : >"$XDG_CONFIG_HOME/Morvik"; }
start_game box block_store
await_window 'Morvik Vexilaris'
[[ $role == xdg_toplevel ]] || fail "the box is a $role, not a Wayland top-level window"
shown=$("$screen" windows "$app_pid")
box_size=$(awk '{ print $9 - $7 "x" $10 - $8 }' <<<"$shown")
[[ $(wc -l <<<"$shown") -eq 1 && $box_size != "$main_size" ]] ||
    fail "the box is not the one window on show: $shown"
wait_for_colour "box: its Sky background" $((x + 3)) $((y + 3)) 232,243,252 >/dev/null
wait_for_colour "box: its error icon" $((x + 16)) $((y + 26)) 255,0,0 >/dev/null
take_screenshot wayland-error
output_key Return
await_main_window
read -r client main_toplevel <<<"$(toplevel_titled 'Morvik Vexilaris')"
# Exit cannot store either: the same box shows again, now as the window's dialog, so that the
# compositor keeps it over the window it blocks; closed, the game goes on, and Exit stores once
# the store works again.
quit
await_window 'Morvik Vexilaris' "$box_size"
read -r box_client box_toplevel <<<"$(toplevel_titled 'Morvik Vexilaris')"
[[ $box_client == "$client" && $box_toplevel != "$main_toplevel" ]] || fail "the compositor logged no title of the box"
is_dialog_of "$box_toplevel" "$main_toplevel" ||
    fail "the box ($box_toplevel) is not the main window's ($main_toplevel): $(requests | grep -E 'set_(title|parent)')"
output_key Return
timeout "$x_session_bound" "$screen" wait-gone "$app_pid" 'Morvik Vexilaris' "$box_size" ||
    fail "the box did not close"
rm "$XDG_CONFIG_HOME/Morvik"
quit
wait_for_exit box
check_totals 0

# Exit, after the flag list: it opens as a window of its own, for the main window (so that a
# compositor that places dialogs over their window does so), and shows its flags, Afghanistan's
# first.
start_game exit
await_main_window
take_screenshot wayland-title
list
await_window 'Morvik Vexilaris | Lista'
[[ $role == xdg_toplevel ]] || fail "the list is a $role, not a Wayland top-level window"
read -r client main_toplevel <<<"$(toplevel_titled 'Morvik Vexilaris')"
read -r list_client list_toplevel <<<"$(toplevel_titled 'Morvik Vexilaris | Lista')"
[[ -n $main_toplevel && $list_client == "$client" ]] || fail "the compositor logged no title of the two windows"
is_dialog_of "$list_toplevel" "$main_toplevel" ||
    fail "the list ($list_toplevel) is not the main window's ($main_toplevel): $(requests | grep -E 'set_(title|parent)')"
wait_for_colour "exit: the list's first flag" $((x + 100)) $((y + 100)) 0,122,54 >/dev/null
take_screenshot wayland-lista
output_click $((x + 427)) $((y + 25)) # Sair of the list
timeout "$x_session_bound" "$screen" wait-gone "$app_pid" 'Morvik Vexilaris | Lista' ||
    fail "the list did not close"
answer_one
quit
wait_for_exit exit
check_quiet
check_totals 1

# Closed with its title bar's close button, which Qt draws where the compositor draws none (as
# Weston): the run's answer is stored.
start_game close
await_main_window
answer_one
wait_for_verdict_end close
output_click $((right - 18)) $((top + 15))
wait_for_exit close
check_quiet
check_totals 1

# Told to stop, as a session that ends stops its programs: the run's answer is stored all the same.
start_game sigterm
await_main_window
answer_one
wait_for_verdict_end sigterm
kill -TERM "$app_pid"
wait_for_exit sigterm
check_quiet
check_totals 1
