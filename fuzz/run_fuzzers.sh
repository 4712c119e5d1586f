#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz targets with clang and runs each for a bounded time (fuzz/fuzz_gate.sh); fails
# when any target is missing or finds a fault, after all of them have run.
#   fuzz/run_fuzzers.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
failed=()
for target in fuzz_store fuzz_ini_text fuzz_narrowing; do
    fuzz/fuzz_gate.sh "$seconds" "build-fuzz/fuzz/$target" "fuzz/corpus/${target#fuzz_}" ||
        failed+=("$target")
done
if [[ ${#failed[@]} -gt 0 ]]; then
    echo "fuzzers that failed: ${failed[*]}" >&2
    exit 1
fi
echo "all fuzzers passed"
