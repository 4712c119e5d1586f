#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark against the build in BUILD_DIR (make bench uses build-release).
#
#   bench/run-benchmarks.sh BUILD_DIR
set -euo pipefail
aqui=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench/run-benchmarks.sh BUILD_DIR}
falhou=0

"$aqui/startup.sh" "$build" || falhou=1
"$aqui/first-paint.sh" "$build" || falhou=1
"$build/bench/bench_narrowing" || falhou=1

exit $falhou
