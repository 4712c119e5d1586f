#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package: a release build with Debian's own compiler and linker flags
# (hardening, reproducible paths, as dpkg-buildpackage would pass them), packed by CPack with the
# program stripped and its library dependencies from dpkg-shlibdeps; then lintian checks it.
#
#   tools/make_deb.sh [BUILD_DIR]      BUILD_DIR: build-deb by default
#
# Prints lintian's findings; fails on a lintian error or warning. The package is left in BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}

# Every hardening feature, binding at load time included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
cmake --preset release -B "$build" \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build" -j2
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB) >"$build/cpack.log" || { cat "$build/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/*.deb)

echo "== $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'
# Everything lintian says, down to pedantic notes; errors and warnings fail.
lintian --display-info --pedantic --fail-on error,warning "$deb"
echo "== lintian found no error and no warning"
