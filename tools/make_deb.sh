#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package: a release build with Debian's own compiler and linker flags
# (hardening, build paths mapped out, as dpkg-buildpackage would pass them), packed by CPack with
# the program stripped and its library dependencies from dpkg-shlibdeps, every file dated
# SOURCE_DATE_EPOCH (tools/source_date_epoch.sh), so that one commit gives one package, byte for
# byte; then hardening-check, a search for addresses of the project's own and lintian check it.
#
#   tools/make_deb.sh [BUILD_DIR]      BUILD_DIR: build-deb by default
#
# Prints what they found; fails on a hardening feature missing, an address, or a lintian error or
# warning. The package is left in BUILD_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-deb}
# As dpkg-buildpackage does: the package's folders are made with it, whatever the caller's umask.
umask 022
SOURCE_DATE_EPOCH=$(tools/source_date_epoch.sh)
export SOURCE_DATE_EPOCH

# Every hardening feature of dpkg-buildflags, binding at load time included. Debian 12's dpkg has
# none for stack clash or control-flow protection (later ones add them, as "stackclash" and
# "branch"): they are appended to its flags as a package's maintainer would.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
export DEB_CXXFLAGS_MAINT_APPEND="-fstack-clash-protection -fcf-protection"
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

# The program as packaged has every hardening feature. Control-flow protection is checked on the
# program's own objects instead: Debian 12's C library start files (Scrt1.o, crti.o, crtn.o) carry
# no IBT and SHSTK marks, and a program is marked only when all it is linked from is.
unpacked=$build/unpacked
rm -rf "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
# Fortified functions likewise: hardening-check looks for the C library's checked calls, but the
# compiler makes a call checked only where it cannot prove the buffer's bound when compiling, and
# no call of the program is left unproved ("only unprotected functions found"). The objects are
# held instead to having been built with the fortify level the flags ask for.
hardening-check --nocfprotection --nofortify "$unpacked/usr/bin/morvik-vexilaris"
grep -q '^CMAKE_CXX_FLAGS:.*-D_FORTIFY_SOURCE=[23]' "$build/CMakeCache.txt" ||
    { echo "built without _FORTIFY_SOURCE" >&2; exit 1; }
unmarked=$(find "$build/src" -name '*.o' -exec sh -c \
    'readelf -n "$1" | grep -q "x86 feature: IBT, SHSTK" || echo "$1"' sh {} \;)
[[ -z $unmarked ]] || { echo "built without control-flow protection: $unmarked" >&2; exit 1; }
echo "== hardening-check found nothing missing; each of the program's objects has IBT and SHSTK and is fortified"
tests/package/project_addresses.sh "$unpacked"
# Everything lintian says, down to pedantic notes; errors and warnings fail.
lintian --display-info --pedantic --fail-on error,warning "$deb"
echo "== lintian found no error and no warning"
