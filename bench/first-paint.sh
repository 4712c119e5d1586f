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
#   bench/first-paint.sh BUILD_DIR
#
# Aim: the first Play click paints within one frame (16 ms) at every ratio. Exits 1 when not.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
source "$aqui/lib.sh"

build=$(cd "$1" && pwd)
runs=${RUNS:-15}
medidor=$build/bench/bench_first_paint
[[ -x $medidor ]] || { echo "missing $medidor: build the project first" >&2; exit 2; }

trabalho=$(mktemp -d)
xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill $xvfb_pid 2>/dev/null; rm -rf "$trabalho"' EXIT
iniciar_xvfb "$trabalho"

# Instructions from the click to the end of the paint, counted by callgrind.
instrucoes() { # MODE SCALE
    local saida=$trabalho/callgrind.$1.$2
    QT_QPA_PLATFORM=offscreen QT_SCALE_FACTOR=$2 valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='*measureClick*' --callgrind-out-file="$saida" "$medidor" "$1" 0 >/dev/null 2>&1 ||
        return 0
    sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$saida"
}

falhou=0
for escala in ${SCALES:-1 2}; do
    export QT_SCALE_FACTOR=$escala
    "$medidor" play >/dev/null # fills the disk cache and creates the store
    for _ in $(seq "$runs"); do
        "$medidor" play >>"$trabalho/play-$escala"
        "$medidor" list >>"$trabalho/list-$escala"
    done
    jogar=$(mediana first_ms "$trabalho/play-$escala")
    lista=$(mediana first_ms "$trabalho/list-$escala")
    outra=$(mediana later_ms "$trabalho/list-$escala")
    rss_jogar=$(mediana maxrss_kib "$trabalho/play-$escala")
    rss_lista=$(mediana maxrss_kib "$trabalho/list-$escala")
    antes=$(mediana rss_before_kib "$trabalho/play-$escala")
    ir_jogar="" ir_lista=""
    if [[ ${CALLGRIND:-1} != 0 ]] && command -v valgrind >/dev/null; then
        ir_jogar=$(instrucoes play "$escala")
        ir_lista=$(instrucoes list "$escala")
    fi
    awk -v e="$escala" -v n="$runs" -v j="$jogar" -v l="$lista" -v o="$outra" -v rj="$rss_jogar" \
        -v rl="$rss_lista" -v a="$antes" -v ij="$ir_jogar" -v il="$ir_lista" 'BEGIN {
        printf "first paint at device pixel ratio %s, median of %d processes each, under Xvfb\n", e, n
        printf "  %-40s %8.2f ms", "Play click to the first question painted", j
        if (ij != "") printf "   %7.1f M instructions", ij / 1e6
        printf "\n  %-40s %8.2f ms", "List click to the list painted, first", l
        if (il != "") printf "   %7.1f M instructions", il / 1e6
        printf "\n  %-40s %8.2f ms\n", "List click to the list painted, later", o
        printf "  resident memory before the click %.1f MiB; peak after Play %.1f MiB, after the list %.1f MiB\n", a / 1024, rj / 1024, rl / 1024
        if (j > 16) { print "  OVER the 16 ms frame"; exit 1 }
        print "  within one frame"
    }' || falhou=1
done
exit $falhou
