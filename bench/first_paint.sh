#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# First-paint benchmark: the first Play click until the first question is painted, and the List
# click until the flag list is painted (its first opening, and later ones), each in a fresh
# process under a private Xvfb, RUNS processes each (default 15), alternating, at each device
# pixel ratio in SCALES (QT_SCALE_FACTOR, default "1 2"). Prints medians, and the peak resident
# memory of the processes. With valgrind at hand (CALLGRIND=0 turns it off), also the instructions
# each first click costs, counted once by callgrind offscreen: a figure a busy machine leaves
# alone.
#
#   bench/first_paint.sh BUILD_DIR
#
# Aim: the first Play click paints within one frame (16 ms) at every ratio. Exits 1 when not.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/lib/x_session.sh"
source "$here/median.sh"

build=$(cd "$1" && pwd)
runs=${RUNS:-15}
meter=$build/bench/bench_first_paint
[[ -x $meter ]] || { echo "missing $meter: build the project first" >&2; exit 2; }

make_work_folder
start_xvfb

# Instructions from the click to the end of the paint, counted by callgrind.
instructions() { # MODE SCALE
    local out=$work/callgrind.$1.$2
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$2 valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='*measureClick*' --callgrind-out-file="$out" "$meter" "$1" 0 >/dev/null 2>&1 ||
        return 0
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out"
}

failed=0
for scale in ${SCALES:-1 2}; do
    export QT_SCALE_FACTOR=$scale
    "$meter" play >/dev/null # fills the disk cache and creates the store
    for _ in $(seq "$runs"); do
        "$meter" play >>"$work/play-$scale"
        "$meter" list >>"$work/list-$scale"
    done
    play_ms=$(median first_ms "$work/play-$scale")
    list_ms=$(median first_ms "$work/list-$scale")
    later_ms=$(median later_ms "$work/list-$scale")
    rss_play=$(median maxrss_kib "$work/play-$scale")
    rss_list=$(median maxrss_kib "$work/list-$scale")
    rss_before=$(median rss_before_kib "$work/play-$scale")
    ir_play="" ir_list=""
    if [[ ${CALLGRIND:-1} != 0 ]] && command -v valgrind >/dev/null; then
        ir_play=$(instructions play "$scale")
        ir_list=$(instructions list "$scale")
    fi
    awk -v e="$scale" -v n="$runs" -v j="$play_ms" -v l="$list_ms" -v o="$later_ms" -v rj="$rss_play" \
        -v rl="$rss_list" -v a="$rss_before" -v ij="$ir_play" -v il="$ir_list" 'BEGIN {
        printf "first paint at device pixel ratio %s, median of %d processes each, under Xvfb\n", e, n
        printf "  %-40s %8.2f ms", "Play click to the first question painted", j
        if (ij != "") printf "   %7.1f M instructions", ij / 1e6
        printf "\n  %-40s %8.2f ms", "List click to the list painted, first", l
        if (il != "") printf "   %7.1f M instructions", il / 1e6
        printf "\n  %-40s %8.2f ms\n", "List click to the list painted, later", o
        printf "  resident memory before the click %.1f MiB; peak after Play %.1f MiB, after the list %.1f MiB\n", a / 1024, rj / 1024, rl / 1024
        if (j > 16) { print "  OVER the 16 ms frame"; exit 1 }
        print "  within one frame"
    }' || failed=1
done
exit $failed
