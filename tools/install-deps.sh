#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages the build, the tests and the benchmarks need, and only those missing.
set -euo pipefail

packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-translations-l10n
    fonts-wine fonts-liberation2
    xvfb xauth xdotool x11-utils libx11-dev
    dbus-daemon at-spi2-core python3-gi gir1.2-atspi-2.0
    appstream groff-base
    librsvg2-bin imagemagick desktop-file-utils libxml2-utils
    clang libclang-rt-14-dev
    valgrind
)

# "deb" adds what making the Debian package and installing it into a fresh root take.
[[ ${1:-} == deb ]] && packages+=(dpkg-dev file lintian debootstrap)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
