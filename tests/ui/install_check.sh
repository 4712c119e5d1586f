#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop needs: the program, its
# .desktop file, its icons in the hicolor theme, and an AppStream file that validates.
#
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT

cmake --install "$build" --prefix "$prefixo" >/dev/null

falta=0
esperar() { [[ -f $prefixo/$1 ]] || { echo "not installed: $1" >&2; falta=1; }; }
esperar bin/morvik-vexilaris
esperar share/applications/io.github.morvik.MorvikVexilaris.desktop
esperar share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml
for s in 16 32 48 64 128 256; do esperar "share/icons/hicolor/${s}x${s}/apps/morvik-vexilaris.png"; done
esperar share/icons/hicolor/scalable/apps/morvik-vexilaris.svg
[[ $falta -eq 0 ]] || exit 1
[[ -x $prefixo/bin/morvik-vexilaris ]] || { echo "the program is not executable" >&2; exit 1; }

# The .desktop file names the installed program and icon.
desktop=$prefixo/share/applications/io.github.morvik.MorvikVexilaris.desktop
grep -qx 'Exec=morvik-vexilaris' "$desktop" || { echo "Exec is not morvik-vexilaris" >&2; exit 1; }
grep -qx 'Icon=morvik-vexilaris' "$desktop" || { echo "Icon is not morvik-vexilaris" >&2; exit 1; }

appstreamcli validate --no-net "$prefixo/share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml"
