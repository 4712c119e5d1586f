#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The fuzz gate fails on a target that crashes and passes on one that does not, exploring or on
# fixed inputs: the same small target, built with and without a planted out-of-bounds read.
#   tests/fuzz/tst_fuzz_gate.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
gate=$here/../../fuzz/fuzz_gate.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
printf 'abc' >"$work/corpus/seed"

for variant in clean planted; do
    flags=(-g -O1 -fsanitize=fuzzer,address)
    [[ $variant == planted ]] && flags+=(-DPLANT_FAULT)
    clang++ "${flags[@]}" "$here/planted_target.cpp" -o "$work/$variant"
done

# Both ways the gate runs: exploring for a time, and a fixed count of inputs from one seed.
for mode in explore fixed; do
    fixed=()
    [[ $mode == fixed ]] && fixed=(2000 1)
    if ! "$gate" 5 "$work/clean" "$work/corpus" "${fixed[@]}" >"$work/clean.log" 2>&1; then
        cat "$work/clean.log"
        echo "FAIL ($mode): the gate failed a target that has no fault" >&2
        exit 1
    fi
    if "$gate" 5 "$work/planted" "$work/corpus" "${fixed[@]}" >"$work/planted.log" 2>&1; then
        cat "$work/planted.log"
        echo "FAIL ($mode): the gate passed a target that crashes" >&2
        exit 1
    fi
    grep -q 'heap-buffer-overflow' "$work/planted.log" || {
        cat "$work/planted.log"
        echo "FAIL ($mode): the gate failed, but not on the planted fault" >&2
        exit 1
    }
done
if "$gate" 5 "$work/missing" "$work/corpus" >"$work/missing.log" 2>&1; then
    echo "FAIL: the gate passed a target that does not exist" >&2
    exit 1
fi
echo "PASS: the gate fails on a crash and on a missing target, and passes a clean target"
