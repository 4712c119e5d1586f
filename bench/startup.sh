#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up benchmark: the program against a bare Qt Widgets window of the same size, both
# launched alternately under a private Xvfb, RUNS times each (default 11, at least 7), at each
# device pixel ratio in SCALES (QT_SCALE_FACTOR, default "1 2"). Medians of: launch to the main
# window mapped, launch to idle (the end of the last use of the processor before 300 ms of
# quiet), the processor time spent until then (steadier than wall time on a busy machine), and
# peak resident memory.
#
#   bench/startup.sh BUILD_DIR
#
# Aim: 1.25 times the bare window's time to window and to idle. Budget: 1.5 times, and at most
# 15 MiB more peak memory. Exits 1 when over budget.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/lib/x_session.sh"
source "$here/median.sh"

build=$(cd "$1" && pwd)
runs=${RUNS:-11}
((runs >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }
program=$build/morvik-vexilaris
bare=$build/bench/bench_bare_window
meter=$build/bench/wait_mapped
for f in "$program" "$bare" "$meter"; do
    [[ -x $f ]] || { echo "missing $f: build the project first" >&2; exit 2; }
done

make_work_folder
start_xvfb

# One launch, left 300 ms of quiet, then told to stop.
measure() { "$meter" 300 30000 "$1" >>"$work/$2"; }

failed=0
for scale in ${SCALES:-1 2}; do
    export QT_SCALE_FACTOR=$scale
    measure "$program" warmup-$scale # fills the disk cache and creates the store
    measure "$bare" warmup-$scale
    for _ in $(seq "$runs"); do
        measure "$bare" bare-$scale
        measure "$program" program-$scale
    done
    values=()
    for q in bare program; do
        for field in map_ms idle_ms cpu_ms maxrss_kib; do
            values+=("$(median $field "$work/$q-$scale")")
        done
    done
    awk -v n="$runs" -v e="$scale" -v v="${values[*]}" 'BEGIN {
        split(v, x, " ")
        printf "start-up at device pixel ratio %s, median of %d launches each, alternating, under Xvfb\n", e, n
        printf "  %-18s %9s %9s %9s %15s\n", "", "map (ms)", "idle (ms)", "CPU (ms)", "peak RSS (MiB)"
        printf "  %-18s %9.1f %9.1f %9.1f %15.1f\n", "bare Qt window", x[1], x[2], x[3], x[4] / 1024
        printf "  %-18s %9.1f %9.1f %9.1f %15.1f\n", "morvik-vexilaris", x[5], x[6], x[7], x[8] / 1024
        rm = x[5] / x[1]; ri = x[6] / x[2]; rc = x[7] / x[3]; more = (x[8] - x[4]) / 1024
        printf "  to window %.2fx, to idle %.2fx, CPU %.2fx the bare window (aim 1.25x, budget 1.50x);", rm, ri, rc
        printf " memory %+.1f MiB (budget +15.0 MiB)\n", more
        if (rm > 1.5 || ri > 1.5 || more > 15) { print "  OVER BUDGET"; exit 1 }
        print "  within budget"
    }' || failed=1
done
exit $failed
