#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, and only those missing.
# With the argument "windows", installs instead what the Windows cross-build and its tests under
# Wine need: the MinGW-w64 toolchain, what building Qt from Debian's source takes, and Wine.
set -euo pipefail

linux_packages=(
    cmake make g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    fonts-wine fonts-liberation2
    xvfb xauth xdotool x11-utils libx11-dev
    appstream
    librsvg2-bin imagemagick desktop-file-utils libxml2-utils
    clang libclang-rt-14-dev
)

windows_packages=(
    cmake make ninja-build perl python3 dpkg-dev
    qt6-base-dev qt6-base-dev-tools fonts-wine fonts-liberation2
    g++-mingw-w64-x86-64-posix
    libwine-dev wine64
    xvfb xauth xdotool x11-utils imagemagick
    zip unzip
)

case "${1:-linux}" in
linux) packages=("${linux_packages[@]}") ;;
windows) packages=("${windows_packages[@]}") ;;
*)
    echo "usage: $0 [linux|windows]" >&2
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
