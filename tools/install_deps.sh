#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages that one job needs, and only those missing:
#
#   tools/install_deps.sh [JOB...]      JOB: game (the default), test, fuzz, bench, deb, deb-test,
#                                       screenshots, assets, windows, reproducible
#
# game builds and runs the program; each other Linux job adds what it needs to that. "windows"
# is what the Windows cross-build, its installer, its tests under Wine and its start-up benchmark
# need instead: the MinGW-w64 toolchain, what building Qt from Debian's source takes, NSIS and Wine.
set -euo pipefail

# The build of the program: the compiler, Qt, and what the build puts into the program (the
# Tahoma-metric face, Qt's Portuguese texts); Liberation Sans is the list's "Arial" at run time.
# The development build, which configures its tests too, needs Qt's window-system interface
# (qt6-base-private-dev): a widget test queues input through it as a player's comes.
game_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev qt6-translations-l10n
    fonts-wine fonts-liberation2
)

# Every test of make test (the sanitizer build runs the same tests): a private X server, the
# mouse and Python (whose ctypes reads the window's pixels) for the end-to-end games, Qt's Wayland
# platform and the Weston compositor for the game as a Wayland client, the accessibility bus a
# screen reader uses, the validators of the desktop entry, metainfo and manual page, and clang,
# which builds the small target the fuzz gate is tested on.
test_packages=(
    xvfb xauth xdotool x11-utils python3
    qt6-wayland weston
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    appstream groff-base desktop-file-utils libxml2-utils
    clang libclang-rt-14-dev
    acl attr
)

# The libFuzzer targets, built with clang.
fuzz_packages=(clang libclang-rt-14-dev)

# The benchmarks: X11's headers for the window-mapped probe, valgrind's instruction counts.
bench_packages=(xvfb libx11-dev valgrind)

# The Debian package, checked by lintian and hardening-check (devscripts); then its install into a
# fresh debootstrap root, started there.
deb_packages=(dpkg-dev file lintian devscripts)
deb_test_packages=(debootstrap xvfb xdotool x11-utils)

# make screenshots: the program in a private X server with its clock held still (faketime), so
# every run deals the same flags; ImageMagick crops the pictures.
screenshots_packages=(xvfb xdotool x11-utils imagemagick faketime)

# Rebuilding and checking the art (tools/make_*.sh, tools/check_flags.sh).
assets_packages=(librsvg2-bin imagemagick python3)

# make reproducible-check: a second clone, and diffoscope to show what two builds differ in.
reproducible_packages=(git diffoscope)

windows_packages=(
    cmake make ninja-build perl python3 dpkg-dev
    qt6-base-dev qt6-base-dev-tools fonts-wine fonts-liberation2
    g++-mingw-w64-x86-64-posix
    libwine-dev wine64
    xvfb xauth xdotool x11-utils imagemagick
    g++ libx11-dev
    zip unzip nsis
)

packages=()
[[ $# -gt 0 ]] || set -- game
for job in "$@"; do
    case $job in
    game) packages+=("${game_packages[@]}") ;;
    test) packages+=("${game_packages[@]}" "${test_packages[@]}") ;;
    fuzz) packages+=("${game_packages[@]}" "${fuzz_packages[@]}") ;;
    bench) packages+=("${game_packages[@]}" "${bench_packages[@]}") ;;
    deb) packages+=("${game_packages[@]}" "${deb_packages[@]}") ;;
    deb-test) packages+=("${deb_test_packages[@]}") ;;
    screenshots) packages+=("${game_packages[@]}" "${screenshots_packages[@]}") ;;
    assets) packages+=("${assets_packages[@]}") ;;
    windows) packages+=("${windows_packages[@]}") ;;
    reproducible) packages+=("${reproducible_packages[@]}") ;;
    *)
        echo "usage: $0 [game|test|fuzz|bench|deb|deb-test|screenshots|assets|windows|reproducible]..." >&2
        exit 2
        ;;
    esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Other installs may hold dpkg's lock for a while: wait for it rather than fail.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=900)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
