#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark against the build in BUILD_DIR (make bench uses build-release).
#
#   bench/run_benchmarks.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/run_benchmarks.sh BUILD_DIR}
failed=0

"$here/startup.sh" "$build" || failed=1
"$here/first_paint.sh" "$build" || failed=1
"$build/bench/bench_narrowing" || failed=1
"$build/bench/bench_store" || failed=1

exit $failed
