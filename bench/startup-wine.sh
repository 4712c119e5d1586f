#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Start-up of the Windows program under Wine: the program against a bare Qt window built with
# the same Qt, both run from the folder the zip packs (the same DLLs), launched alternately RUNS
# times each (default 11, at least 7) in a private Xvfb, in a Wine prefix of its own whose
# wineserver is kept running (warm), as a player's is after the first program. Prints the
# medians of launch to the window mapped, their ratio, the median of the ratios of each pair, and
# the minima; then, from startup_steps, the median time at the end of each step of the start-up,
# to show where the time over the bare window goes.
#
#   bench/startup-wine.sh BUILD_DIR     (make windows-bench)
#
# Aim: 1.25 times the bare window's time to window. Exits 1 above it.
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
source "$aqui/lib.sh"

build=$(cd "$1" && pwd)
runs=${RUNS:-11}
((runs >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }
pasta=$(find "$build" -maxdepth 1 -type d -name 'morvik-vexilaris-*-win64' -print -quit)
for f in "$pasta/morvik-vexilaris.exe" "$build/bench/bench_bare_window.exe" "$build/bench/startup_steps.exe"; do
    [[ -f $f ]] || { echo "missing $f: make windows-bench builds it" >&2; exit 2; }
done

trabalho=$(mktemp -d)
xvfb_pid=""
export MV_WINEPREFIX=$trabalho/wine MV_WINE_GRAPHICS=x11
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset MV_WINDOWS_QT
run=$aqui/../tools/wine-run.sh
acabar() {
    "$run" --stop-server
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$trabalho"
}
trap acabar EXIT
iniciar_xvfb "$trabalho"

# The programs side by side with the zip's DLLs; the launch-to-map meter, built for this machine.
cp -r "$pasta" "$trabalho/app"
cp "$build/bench/bench_bare_window.exe" "$build/bench/startup_steps.exe" "$trabalho/app/"
g++ -O2 -std=c++20 -o "$trabalho/wait_mapped" "$aqui/wait_mapped.cpp" -lX11
"$run" --start-server # makes the prefix, and keeps its server running

# The window of the game's title: Wine maps windows of its own first.
medir() { "$trabalho/wait_mapped" --name "Morvik Vexilaris" 300 60000 "$run" "$trabalho/app/$1" >>"$trabalho/$2"; }
medir morvik-vexilaris.exe aquecimento # fills the disk cache and creates the totals key
medir bench_bare_window.exe aquecimento
for _ in $(seq "$runs"); do
    medir bench_bare_window.exe nua
    medir morvik-vexilaris.exe programa
done

valores() { sed -n "s/.*\bmap_ms=\([0-9.]*\).*/\1/p" "$1"; }
paste <(valores "$trabalho/nua") <(valores "$trabalho/programa") | awk -v n="$runs" '
    function mediana(v, k,   i, j, t) {
        for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    { nua[NR] = $1; prog[NR] = $2; razao[NR] = $2 / $1
      if (NR == 1 || $1 < mn) mn = $1
      if (NR == 1 || $2 < mp) mp = $2 }
    END {
        mnua = mediana(nua, NR); mprog = mediana(prog, NR); mrazao = mediana(razao, NR)
        printf "start-up under Wine (warm wineserver), launch to the window mapped, %d alternating launches each\n", n
        printf "  bare Qt window     median %7.1f ms   minimum %7.1f ms\n", mnua, mn
        printf "  morvik-vexilaris   median %7.1f ms   minimum %7.1f ms\n", mprog, mp
        printf "  ratio of medians x%.2f, paired x%.2f, of minima x%.2f (aim x1.25)\n", mprog / mnua, mrazao, mp / mn
        if (mprog / mnua > 1.25) { print "  OVER the aim"; exit 1 }
        print "  within the aim"
    }' || falhou=1

# Step by step: where the time goes.
for _ in $(seq "$runs"); do
    "$run" "$trabalho/app/startup_steps.exe" bare | tr -d '\r' >>"$trabalho/passos-nua"
    "$run" "$trabalho/app/startup_steps.exe" | tr -d '\r' >>"$trabalho/passos"
done
echo "start-up step by step (startup_steps), median time since main() began at the end of each step"
for f in passos-nua passos; do
    [[ $f == passos-nua ]] && echo "  bare Qt window" || echo "  morvik-vexilaris"
    anterior=0
    while read -r passo; do
        m=$(mediana "ms" <(grep "^step=$passo " "$trabalho/$f"))
        awk -v p="$passo" -v m="$m" -v a="$anterior" 'BEGIN { printf "    %-18s %8.1f ms  (+%.1f)\n", p, m, m - a }'
        anterior=$m
    done < <(sed -n 's/^step=\([^ ]*\) .*/\1/p' "$trabalho/$f" | awk '!visto[$0]++')
done
exit "${falhou:-0}"
