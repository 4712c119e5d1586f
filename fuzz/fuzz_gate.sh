#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one libFuzzer target for a bounded time and passes only when the fuzzer itself ended
# well: a crash, a sanitizer report, a time-out or a fuzzer that cannot start fails the gate.
#   fuzz/fuzz_gate.sh SECONDS TARGET CORPUS [RUNS SEED]
# With RUNS and SEED the run is the same on every machine: that many inputs, drawn from that seed,
# with SECONDS only as a bound against a machine too slow to finish them. Without them, the
# target explores for SECONDS from a seed of its own.
set -uo pipefail
seconds=$1 target=$2 corpus=$3 runs=${4:-} seed=${5:-}
name=$(basename "$target")
[[ -x $target ]] || {
    echo "$name: no such fuzz target: $target" >&2
    exit 1
}
[[ -d $corpus ]] || {
    echo "$name: no corpus folder: $corpus" >&2
    exit 1
}
# New inputs and the fuzzer's whole log go to a scratch folder: the committed corpus stays small.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/new"
options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1)
if [[ -n $runs ]]; then
    # No reload of the corpus folders while it runs: when that happens depends on the clock.
    options+=(-runs="$runs" -seed="$seed" -reload=0)
    echo "== $name: $runs inputs from seed $seed (at most ${seconds}s)"
else
    echo "== $name for ${seconds}s"
fi
"$target" "${options[@]}" -artifact_prefix="$work/" "$work/new" "$corpus" >"$work/log" 2>&1
status=$?
grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|SUMMARY)' "$work/log"
if [[ $status -ne 0 ]]; then
    # The report in full, and the input that set it off, so the fault can be replayed.
    tail -n 60 "$work/log" >&2
    for crash in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
        [[ -f $crash ]] || continue
        echo "$name: input that failed (base64): $(base64 -w0 "$crash")" >&2
    done
    echo "$name found a fault (exit status $status): gate failed" >&2
    exit 1
fi
echo "$name: gate passed"
