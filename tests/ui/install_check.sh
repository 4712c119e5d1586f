#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build, stripped, into a temporary prefix and checks the tree a system gets: the
# program, stripped; its .desktop file and AppStream metainfo, valid; its icons in the hicolor
# theme; its manual page, which renders without a warning; its copyright and changelog. The
# Debian package is this same tree under /usr (tests/package/deb_install.sh installs that one).
#
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefixo=$(mktemp -d)
trap 'rm -rf "$prefixo"' EXIT

cmake --install "$build" --prefix "$prefixo" --strip >/dev/null

id=io.github.morvik.MorvikVexilaris
falta=0
esperar() { [[ -f $prefixo/$1 ]] || { echo "not installed: $1" >&2; falta=1; }; }
esperar bin/morvik-vexilaris
esperar share/applications/$id.desktop
esperar share/metainfo/$id.metainfo.xml
for s in 16 32 48 64 128 256; do esperar "share/icons/hicolor/${s}x${s}/apps/morvik-vexilaris.png"; done
esperar share/icons/hicolor/scalable/apps/morvik-vexilaris.svg
esperar share/man/man6/morvik-vexilaris.6.gz
esperar share/doc/morvik-vexilaris/copyright
esperar share/doc/morvik-vexilaris/changelog.gz
[[ $falta -eq 0 ]] || exit 1
[[ -x $prefixo/bin/morvik-vexilaris ]] || { echo "the program is not executable" >&2; exit 1; }
if readelf -S "$prefixo/bin/morvik-vexilaris" | grep -qE '\.(symtab|debug_info)'; then
    echo "the installed program is not stripped" >&2
    exit 1
fi

# The .desktop file names the installed program and icon.
desktop=$prefixo/share/applications/$id.desktop
grep -qx 'Exec=morvik-vexilaris' "$desktop" || { echo "Exec is not morvik-vexilaris" >&2; exit 1; }
grep -qx 'Icon=morvik-vexilaris' "$desktop" || { echo "Icon is not morvik-vexilaris" >&2; exit 1; }

# Desktop entry and metainfo as installed, down to hints and pedantic notes; the Windows manifest.
"$(dirname "$0")/../../tools/check-desktop-files.sh" "$desktop" \
    "$prefixo/share/metainfo/$id.metainfo.xml" "$build/generated/morvik-vexilaris.manifest"

# The manual page renders without a warning from groff.
avisos=$(zcat "$prefixo/share/man/man6/morvik-vexilaris.6.gz" | LC_ALL=C.UTF-8 groff -man -Tutf8 -ww -z 2>&1)
[[ -z $avisos ]] || { echo "the manual page: $avisos" >&2; exit 1; }
zcat "$prefixo/share/man/man6/morvik-vexilaris.6.gz" | grep -q '^\.TH MORVIK-VEXILARIS 6 ' ||
    { echo "the manual page is not in section 6" >&2; exit 1; }
echo "ok    manual page"
