#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build, the tests and the benchmarks need, and only those missing.
# With "deb", also what the Debian package and its install test need. With "windows", instead
# what the Windows cross-build and its tests under Wine need: the MinGW-w64 toolchain, what
# building Qt from Debian's source takes, and Wine.
set -euo pipefail

linux_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    fonts-wine fonts-liberation2
    xvfb xauth xdotool x11-utils libx11-dev
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    appstream groff-base
    librsvg2-bin imagemagick desktop-file-utils libxml2-utils
    clang libclang-rt-14-dev
    valgrind
    acl attr
)

windows_packages=(
    cmake make ninja-build perl python3 dpkg-dev
    qt6-base-dev qt6-base-dev-tools fonts-wine fonts-liberation2
    g++-mingw-w64-x86-64-posix
    libwine-dev wine64
    xvfb xauth xdotool x11-utils imagemagick
    zip unzip
)

# "deb" adds to the Linux list what making the Debian package and installing it into a fresh
# root take.
case "${1:-linux}" in
linux) packages=("${linux_packages[@]}") ;;
deb) packages=("${linux_packages[@]}" dpkg-dev file lintian debootstrap) ;;
windows) packages=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 [linux|deb|windows]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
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
