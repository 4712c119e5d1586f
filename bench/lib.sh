# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by the benchmark scripts (sourced): a private X server and medians.

# Starts a private Xvfb and points DISPLAY, the configuration folder and the runtime folder of the
# programs at it and at the folder $1, which the caller removes. Sets xvfb_pid; the caller kills it.
start_xvfb() {
    local work=$1 n
    # A display number of its own, well above the ones tests and desktops take: a server that
    # others start or clean up on :0 and its neighbours cannot cut the measures short.
    for ((n = 300 + $$ % 300; n < 900; n++)); do
        [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] || break
    done
    # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 300); do [[ -S /tmp/.X11-unix/X$n ]] && break; sleep 0.1; done
    [[ -S /tmp/.X11-unix/X$n ]] || { echo "Xvfb did not start" >&2; return 1; }
    export DISPLAY=":$n"
    export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
    # A desktop session has a D-Bus session bus that answers at once. This X server has none, and
    # without an address libdbus would try to spawn dbus-launch, which a desktop never does: give
    # it an address that fails at once instead (the programs open it, for accessibility).
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    unset QT_QPA_PLATFORM
}

# The median of the values of FIELD=<number> in the lines of FILE.
median() { # FIELD FILE
    sed -n "s/.*\b$1=\([0-9.]*\).*/\1/p" "$2" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
