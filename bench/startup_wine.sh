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
#   bench/startup_wine.sh BUILD_DIR     (make windows-bench)
#
# Aim: 1.25 times the bare window's time to window. Exits 1 above it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tools/lib/x_session.sh"
source "$here/median.sh"

build=$(cd "$1" && pwd)
runs=${RUNS:-11}
((runs >= 7)) || { echo "RUNS must be at least 7" >&2; exit 2; }
folder=$(find "$build" -maxdepth 1 -type d -name 'morvik-vexilaris-*-win64' -print -quit)
for f in "$folder/morvik-vexilaris.exe" "$build/bench/bench_bare_window.exe" "$build/bench/startup_steps.exe"; do
    [[ -f $f ]] || { echo "missing $f: make windows-bench builds it" >&2; exit 2; }
done

make_work_folder
export MV_WINEPREFIX=$work/wine MV_WINE_GRAPHICS=x11
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset MV_WINDOWS_QT
run=$here/../tools/wine_run.sh
trap '"$run" --stop-server; remove_work_folder' EXIT
start_xvfb

# The programs side by side with the zip's DLLs; the launch-to-map meter, built for this machine.
cp -r "$folder" "$work/app"
cp "$build/bench/bench_bare_window.exe" "$build/bench/startup_steps.exe" "$work/app/"
g++ -O2 -std=c++20 -o "$work/wait_mapped" "$here/wait_mapped.cpp" -lX11
"$run" --start-server # makes the prefix, and keeps its server running

# The window of the game's title: Wine maps windows of its own first.
measure() { "$work/wait_mapped" --name "Morvik Vexilaris" 300 60000 "$run" "$work/app/$1" >>"$work/$2"; }
measure morvik-vexilaris.exe warmup # fills the disk cache and creates the totals key
measure bench_bare_window.exe warmup
for _ in $(seq "$runs"); do
    measure bench_bare_window.exe bare
    measure morvik-vexilaris.exe program
done

values() { sed -n "s/.*\bmap_ms=\([0-9.]*\).*/\1/p" "$1"; }
paste <(values "$work/bare") <(values "$work/program") | awk -v n="$runs" '
    function median(v, k,   i, j, t) {
        for (i = 2; i <= k; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
        return (k % 2) ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    { bare[NR] = $1; prog[NR] = $2; ratio[NR] = $2 / $1
      if (NR == 1 || $1 < mn) mn = $1
      if (NR == 1 || $2 < mp) mp = $2 }
    END {
        mbare = median(bare, NR); mprog = median(prog, NR); mratio = median(ratio, NR)
        printf "start-up under Wine (warm wineserver), launch to the window mapped, %d alternating launches each\n", n
        printf "  bare Qt window     median %7.1f ms   minimum %7.1f ms\n", mbare, mn
        printf "  morvik-vexilaris   median %7.1f ms   minimum %7.1f ms\n", mprog, mp
        printf "  ratio of medians x%.2f, paired x%.2f, of minima x%.2f (aim x1.25)\n", mprog / mbare, mratio, mp / mn
        if (mprog / mbare > 1.25) { print "  OVER the aim"; exit 1 }
        print "  within the aim"
    }' || failed=1

# Step by step: where the time goes.
for _ in $(seq "$runs"); do
    "$run" "$work/app/startup_steps.exe" bare | tr -d '\r' >>"$work/steps-bare"
    "$run" "$work/app/startup_steps.exe" | tr -d '\r' >>"$work/steps"
done
echo "start-up step by step (startup_steps), median time since main() began at the end of each step"
for f in steps-bare steps; do
    [[ $f == steps-bare ]] && echo "  bare Qt window" || echo "  morvik-vexilaris"
    previous=0
    while read -r step; do
        m=$(median "ms" <(grep "^step=$step " "$work/$f"))
        awk -v p="$step" -v m="$m" -v a="$previous" 'BEGIN { printf "    %-18s %8.1f ms  (+%.1f)\n", p, m, m - a }'
        previous=$m
    done < <(sed -n 's/^step=\([^ ]*\) .*/\1/p' "$work/$f" | awk '!seen[$0]++')
done
exit "${failed:-0}"
