#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time.
#   fuzz/run-fuzzers.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in fuzz_store fuzz_ini_text fuzz_narrowing; do
    [[ -x build-fuzz/fuzz/$target ]] || continue
    corpus=fuzz/corpus/${target#fuzz_}
    work=$(mktemp -d)
    echo "== $target for ${seconds}s"
    # New inputs go to a scratch folder: the committed corpus stays small.
    build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 "$work" "$corpus" 2>&1 | grep -E '^(#[0-9]+ +DONE|Done|stat::number_of_executed_units|==|SUMMARY)' || true
    status=${PIPESTATUS[0]}
    rm -rf "$work"
    [[ $status -eq 0 ]] || { echo "$target found a fault" >&2; exit 1; }
done
