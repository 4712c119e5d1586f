#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds Qt for 64-bit Windows (Core, Gui, Widgets, Test and the Windows platform plugin) from
# Debian's own source of the qt6-base version this machine has, with Debian's MinGW-w64, and
# installs it into a cache folder that later runs reuse. It is rebuilt only when the version, the
# options or the toolchain change; a stamp written last marks a finished install, so a build that
# was interrupted is never taken for one.
#
#   tools/build_qt_windows.sh                 build if needed, then print the prefix
#   tools/build_qt_windows.sh --print-prefix  print the prefix only
#   tools/build_qt_windows.sh --print-source  print the folder of the unpacked Qt source only
#   tools/build_qt_windows.sh --fetch-source  fetch Debian's source files of that Qt (.dsc and
#                                             tarballs, as fetched) if they are not kept yet,
#                                             then print their folder
#
# MV_QT_WINDOWS_CACHE overrides the cache folder (default: $XDG_CACHE_HOME/morvik-vexilaris).
# JOBS sets the parallel jobs (default 2).
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$project/cmake/mingw_w64.cmake
host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
upstream=${host_version%%[+-]*}
cache=${MV_QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/morvik-vexilaris}

# Shared libraries: a user may swap the Qt DLLs, as Qt's LGPL asks, and this is the build the
# program is tested with. Only what the program uses is built.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_network=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_printsupport=OFF
    -DINPUT_opengl=no
    -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_ico=OFF
    -DFEATURE_zstd=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_pkg_config=OFF
    # The DirectWrite font database does not link without Direct2D in this version; Direct2D 1.1
    # is not needed.
    -DFEATURE_direct2d=ON
    -DFEATURE_direct2d1_1=OFF
)

hash=$({
    echo "$host_version"
    printf '%s\n' "${options[@]}"
    cat "$toolchain"
} | sha256sum | cut -c1-12)
prefix=$cache/qt-$upstream-$hash
stamp=$prefix/.build-complete

src=$cache/src/qt6-base-$host_version
# Debian's source files as fetched, before this script adds to the unpacked tree.
fetched=$src.fetched

case ${1:-} in
--print-prefix)
    echo "$prefix"
    exit 0
    ;;
--print-source)
    echo "$src"
    exit 0
    ;;
esac
[[ ${1:-} != --fetch-source && -f $stamp ]] && {
    echo "$prefix"
    exit 0
}

mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9
[[ ${1:-} != --fetch-source && -f $stamp ]] && {
    echo "$prefix"
    exit 0
}

log() { echo "== $*" >&2; }

# Fetches the source files into the folder $fetched through a private apt configuration whose
# source entries are the machine's own binary entries turned into deb-src ones; the machine's
# configuration is left as it is.
fetch_source() {
    local apt_dir
    apt_dir=$(mktemp -d)
    mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
    if [[ -f /etc/apt/sources.list ]]; then
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' /etc/apt/sources.list >"$apt_dir/sources.list"
    else
        : >"$apt_dir/sources.list"
    fi
    local f
    for f in /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] || continue
        sed -n -E 's/^[[:space:]]*deb[[:space:]]+/deb-src /p' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
    done
    local apt=(apt-get -q
        -o Dir::Etc::sourcelist="$apt_dir/sources.list"
        -o Dir::Etc::sourceparts="$apt_dir/sources.list.d"
        -o Dir::State::Lists="$apt_dir/lists"
        -o Dir::Cache::archives="$apt_dir/archives"
        -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
        -o APT::Sandbox::User=root)
    log "fetching the source of qt6-base $host_version"
    "${apt[@]}" update >&2
    local work
    work=$(mktemp -d "$cache/src.XXXXXX")
    (cd "$work" && "${apt[@]}" source --download-only "qt6-base=$host_version" >&2)
    rm -rf "$fetched"
    mv "$work" "$fetched"
    rm -rf "$apt_dir"
}

mkdir -p "$cache/src"
if [[ ${1:-} == --fetch-source || ! -d $src ]] && ! compgen -G "$fetched/qt6-base_*.dsc" >/dev/null; then
    fetch_source
fi
if [[ ${1:-} == --fetch-source ]]; then
    echo "$fetched"
    exit 0
fi
if [[ ! -d $src ]]; then
    rm -rf "$src.tmp"
    dpkg-source --no-check -x "$fetched"/qt6-base_*.dsc "$src.tmp" >&2
    mv "$src.tmp" "$src"
fi

# Debian's source leaves out the tablet headers the Windows plugin includes; Wine ships them.
# Wine's wintab.h names its types through two macros of Wine's own windows.h, and Qt calls the
# tablet functions through the API macro of the vendor's header: all three are defined here.
wintab=$src/src/3rdparty/wintab
mkdir -p "$wintab"
cp /usr/include/wine/wine/windows/pktdef.h "$wintab/"
cp /usr/include/wine/wine/windows/wintab.h "$wintab/wine-wintab.h"
cat >"$wintab/wintab.h" <<'WINTAB'
#include <windows.h>
#ifndef WINELIB_NAME_AW
#ifdef UNICODE
#define WINELIB_NAME_AW(name) name##W
#else
#define WINELIB_NAME_AW(name) name##A
#endif
#endif
#ifndef DECL_WINELIB_TYPE_AW
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#endif
#ifndef API
#define API WINAPI
#endif
#include "wine-wintab.h"
WINTAB

# A build folder left by an interrupted run of the same options is taken up where it stopped.
build=$cache/build-$hash
mkdir -p "$prefix"
# Qt remembers the toolchain file by its absolute path: give it a copy that lives with the install.
cp "$toolchain" "$prefix/mingw_w64.cmake"

start=$SECONDS
log "configuring Qt $upstream for Windows into $prefix"
nice cmake -G Ninja -S "$src" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw_w64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${options[@]}" >&2
log "building (${JOBS:-2} jobs)"
nice cmake --build "$build" --parallel "${JOBS:-2}" >&2
nice cmake --install "$build" >&2
rm -rf "$build"
echo "Qt $host_version for Windows, built in $((SECONDS - start)) s; options: ${options[*]}" >"$stamp"
log "Qt for Windows ready after $((SECONDS - start)) s"
echo "$prefix"
