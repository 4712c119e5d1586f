#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets with clang and runs each through fuzz/fuzz_gate.sh; fails when any
# target is missing or finds a fault, after all of them have run.
#   fuzz/run_fuzzers.sh            the same inputs on every run and machine: each target's RUNS
#                                  inputs from one seed, about a minute each here (what CI runs)
#   fuzz/run_fuzzers.sh SECONDS    each target explores for SECONDS from a seed of its own
# A fault the fixed run finds is there for everyone who runs it; exploring finds new ones, whose
# inputs then go into fuzz/corpus so the fixed run replays them from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-}
seed=1
# Inputs per target: about 60 s each on a 2-core machine.
declare -A runs=([fuzz_store]=250000 [fuzz_ini_text]=70000 [fuzz_narrowing]=45000)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
failed=()
for target in fuzz_store fuzz_ini_text fuzz_narrowing; do
    if [[ -n $seconds ]]; then
        fixed=()
        bound=$seconds
    else
        fixed=("${runs[$target]}" "$seed")
        bound=600
    fi
    fuzz/fuzz_gate.sh "$bound" "build-fuzz/fuzz/$target" "fuzz/corpus/${target#fuzz_}" "${fixed[@]}" ||
        failed+=("$target")
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzers that failed: ${failed[*]}" >&2
    exit 1
fi
echo "all fuzzers passed"
