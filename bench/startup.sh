#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: time from launch to the main window being mapped, and peak resident
# memory, of the program against a bare Qt Widgets window of the same size, both measured in
# one run under a private Xvfb, alternating, median of RUNS each (default 11, at least 7).
#
#   bench/startup.sh BUILD_DIR
#
# Budget: at most 1.5 times the bare window's time and at most 15 MiB more peak memory.
# Exits 1 when over budget.
set -euo pipefail

build=$(cd "$1" && pwd)
runs=${RUNS:-11}
((runs >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }
programa=$build/morvik-vexilaris
nua=$build/bench/bench_bare_window
medidor=$build/bench/wait_mapped
for f in "$programa" "$nua" "$medidor"; do
    [[ -x $f ]] || { echo "missing $f: build the project first" >&2; exit 2; }
done

trabalho=$(mktemp -d)
xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill $xvfb_pid 2>/dev/null; rm -rf "$trabalho"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$trabalho/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 300); do [[ -s $trabalho/display ]] && break; sleep 0.1; done
[[ -s $trabalho/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$trabalho/display")"
export XDG_CONFIG_HOME=$trabalho/config XDG_RUNTIME_DIR=$trabalho/runtime
# A desktop session has a D-Bus session bus that answers at once. This X server has none, and
# without an address libdbus would try to spawn dbus-launch, which a desktop never does: give it
# an address that fails at once instead (both programs open it, for accessibility).
export DBUS_SESSION_BUS_ADDRESS=unix:path=$trabalho/no-bus
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

# One launch: the window is left 300 ms to paint, then told to stop.
medir() { "$medidor" 300 30000 "$1" >>"$trabalho/$2"; }

medir "$programa" aquecimento # the first launch fills the disk cache and creates the store
medir "$nua" aquecimento
for _ in $(seq "$runs"); do
    medir "$nua" nua
    medir "$programa" programa
done

mediana() { # FIELD FILE
    sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$trabalho/$2" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
t_nua=$(mediana map_ms nua)
t_prog=$(mediana map_ms programa)
m_nua=$(mediana maxrss_kib nua)
m_prog=$(mediana maxrss_kib programa)

awk -v tn="$t_nua" -v tp="$t_prog" -v mn="$m_nua" -v mp="$m_prog" -v n="$runs" 'BEGIN {
    razao = tp / tn; mais = (mp - mn) / 1024
    printf "start-up, median of %d launches each, alternating, under Xvfb\n", n
    printf "  %-22s %8s %14s\n", "", "map (ms)", "peak RSS (MiB)"
    printf "  %-22s %8.1f %14.1f\n", "bare Qt window", tn, mn / 1024
    printf "  %-22s %8.1f %14.1f\n", "morvik-vexilaris", tp, mp / 1024
    printf "  time %.2fx the bare window (budget 1.50x), memory %+.1f MiB (budget +15.0 MiB)\n", razao, mais
    if (razao > 1.5 || mais > 15) { print "  OVER BUDGET"; exit 1 }
    print "  within budget"
}'
