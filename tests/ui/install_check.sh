#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build, stripped, into a temporary prefix and checks the tree a system gets: the
# program, stripped; its .desktop file and AppStream metainfo, valid; its icons in the hicolor
# theme; its manual pages, English and Portuguese, which render without a warning; its copyright
# and changelog. The Debian package is this same tree under /usr (tests/package/deb_install.sh
# installs that one).
#
#   install_check.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" --strip >/dev/null

id=io.github.morvik.MorvikVexilaris
missing=0
expect() { [[ -f $prefix/$1 ]] || { echo "not installed: $1" >&2; missing=1; }; }
expect bin/morvik-vexilaris
expect share/applications/$id.desktop
expect share/metainfo/$id.metainfo.xml
for s in 16 32 48 64 128 256; do expect "share/icons/hicolor/${s}x${s}/apps/morvik-vexilaris.png"; done
expect share/icons/hicolor/scalable/apps/morvik-vexilaris.svg
expect share/man/man6/morvik-vexilaris.6.gz
expect share/man/pt/man6/morvik-vexilaris.6.gz
expect share/doc/morvik-vexilaris/copyright
expect share/doc/morvik-vexilaris/changelog.gz
[[ $missing -eq 0 ]] || exit 1
[[ -x $prefix/bin/morvik-vexilaris ]] || { echo "the program is not executable" >&2; exit 1; }
if readelf -S "$prefix/bin/morvik-vexilaris" | grep -qE '\.(symtab|debug_info)'; then
    echo "the installed program is not stripped" >&2
    exit 1
fi

# The .desktop file names the installed program and icon.
desktop=$prefix/share/applications/$id.desktop
grep -qx 'Exec=morvik-vexilaris' "$desktop" || { echo "Exec is not morvik-vexilaris" >&2; exit 1; }
grep -qx 'Icon=morvik-vexilaris' "$desktop" || { echo "Icon is not morvik-vexilaris" >&2; exit 1; }

# Desktop entry and metainfo as installed, down to hints and pedantic notes; the Windows manifest.
"$(dirname "$0")/../../tools/check_desktop_files.sh" "$desktop" \
    "$prefix/share/metainfo/$id.metainfo.xml" "$build/generated/morvik-vexilaris.manifest"

# The manual pages, English and European Portuguese, render without a warning from groff (its
# preprocessor reading them as UTF-8, as man does) and are in section 6.
for page in man/man6 man/pt/man6; do
    page=$prefix/share/$page/morvik-vexilaris.6.gz
    warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
    [[ -z $warnings ]] || { echo "the manual page ${page#"$prefix/"}: $warnings" >&2; exit 1; }
    zcat "$page" | grep -q '^\.TH MORVIK-VEXILARIS 6 ' ||
        { echo "the manual page ${page#"$prefix/"} is not in section 6" >&2; exit 1; }
done
echo "ok    manual pages"
