# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the scripts that run the program as a Wayland client (sourced; brings x_session.sh
# along): a private Weston compositor whose one output is a window of a private X server, so that
# the pointer and keyboard of that X server (xdotool) are the compositor's seat, and its pixels
# can be read as any X window's (window_colour and the waits of x_session.sh, on $window).
# Weston's headless back end has no seat: nothing could click there.
#
#   make_work_folder          as in x_session.sh; the compositor goes with it
#   start_weston              Xvfb, then Weston on it; sets window to the output's X window and
#                             exports what a Wayland desktop sets for its programs
#   "${wayland_client[@]}" CMD...  runs CMD as such a program, in its own process (so $! is
#                             CMD's): without DISPLAY, so that nothing can reach X11 by the back door
#   output_click X Y          a click at x, y of the output; the pointer then rests on the panel
#   output_key KEY            a key pressed and released (xdotool's names)
#   take_screenshot NAME      the output as the compositor draws it, in $work/NAME.png (and in
#                             $MV_SCREENSHOT_DIR when set)
#
# --debug offers the screenshooter and the scene graph (weston-debug) to every client, which
# Weston does only when told so; wayland_screen.py reads the scene graph. $work/weston.log holds,
# besides Weston's messages, every request and event of every client as the compositor saw them
# ("[time][proto] client 0x... rq xdg_toplevel@19.set_title(...)").
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

weston_pid=""
output_width=1024 output_height=768

# Starts Xvfb, larger than the output, and Weston on it, and waits for the output's window and
# the compositor's socket. The runtime folder is the script's own, so compositors side by side
# never share a socket.
start_weston() {
    local since=$SECONDS
    start_xvfb 1280x1024
    # No animation: a window is where it shows, whole, from its first frame on.
    printf '[shell]\nanimation=none\nclose-animation=none\nstartup-animation=none\nfocus-animation=none\n' \
        >"$work/weston.ini"
    weston --backend=x11-backend.so --use-pixman --width=$output_width --height=$output_height \
        --socket=wayland-mv --idle-time=0 --config="$work/weston.ini" --debug --logger-scopes=log,proto \
        --log="$work/weston.log" >"$work/weston.out" 2>&1 &
    weston_pid=$!
    trap 'stop_weston; remove_work_folder' EXIT
    # The output's window is known by its class: Weston writes its title in a type xdotool
    # does not read.
    window=""
    until [[ -S $XDG_RUNTIME_DIR/wayland-mv && -n $window ]]; do
        if ! process_runs "$weston_pid" || ((SECONDS - since >= x_session_bound)); then
            echo "weston did not start" >&2
            cat "$work/weston.log" "$work/weston.out" >&2
            return 1
        fi
        sleep 0.02
        window=$(xdotool search --onlyvisible --class '^Weston Compositor$' 2>/dev/null | head -n 1) || true
    done
    export WAYLAND_DISPLAY=wayland-mv XDG_SESSION_TYPE=wayland
    # The compositor learns where the pointer is as it comes into the output's window; it
    # starts inside, in the middle of the X screen, so it is taken out first.
    xdotool mousemove 1279 1023
    park_pointer
}

# Ends the compositor, and with it the clients it started itself (its shell and keyboard).
stop_weston() {
    [[ -n $weston_pid ]] || return 0
    kill "$weston_pid" 2>/dev/null || true
    timeout "$x_session_bound" tail --pid="$weston_pid" -f /dev/null || kill -KILL "$weston_pid" 2>/dev/null || true
    weston_pid=""
}

wayland_client=(env -u DISPLAY -u QT_QPA_PLATFORM)

# On the panel, where no window goes: the pointer drawn on the output hides no pixel a test reads.
park_pointer() { xdotool mousemove --window "$window" $((output_width / 2)) 16; }

output_click() {
    xdotool mousemove --window "$window" "$1" "$2" click 1
    park_pointer
}

# Through the X server's input queue (XTest), as a keyboard's keys come.
output_key() { xdotool key "$1"; }

take_screenshot() {
    local shot
    shot=$(mktemp -d "$work/shot.XXXXXX")
    # It names the picture after the second it was taken, in the folder it runs in.
    (cd "$shot" && timeout "$x_session_bound" weston-screenshooter) ||
        { echo "the screenshooter failed" >&2; return 1; }
    mv "$shot"/*.png "$work/$1.png"
    rmdir "$shot"
    [[ -z ${MV_SCREENSHOT_DIR:-} ]] || cp "$work/$1.png" "$MV_SCREENSHOT_DIR/$1.png"
}
