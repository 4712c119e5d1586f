#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian package with apt into a fresh minimal Debian made by debootstrap, as on a
# clean machine, so the package's own dependencies must bring everything the program needs;
# checks the installed files, then starts the installed program under Xvfb as an ordinary user,
# waits for its window, and ends it with SIGTERM, after which it must have stored its totals.
#
#   deb_install.sh PACKAGE.deb
#
# Needs root (debootstrap and chroot), debootstrap, Xvfb, xdotool and xprop, and the Debian
# source the machine's apt is configured with.
set -euo pipefail
source "$(dirname "$0")/../script_lib.sh"

deb=$(realpath "$1")
[[ $(id -u) -eq 0 ]] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
for ferramenta in debootstrap Xvfb xdotool xprop dpkg-deb; do
    command -v "$ferramenta" >/dev/null || { echo "$ferramenta is missing" >&2; exit 1; }
done

# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The first "deb" source of this release in the machine's apt configuration: deb822 files first,
# then one-line ones.
espelho() {
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        awk -v suite="$codename" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; uris = ""; suites = ""; enabled = "yes"
                for (i = 1; i <= NF; i++) {
                    if ($i ~ /^#/) continue
                    split($i, kv, ":[ \t]*")
                    campo = tolower(kv[1]); valor = substr($i, length(kv[1]) + 2)
                    sub(/^[ \t]+/, "", valor)
                    if (campo == "types") types = valor
                    else if (campo == "uris") uris = valor
                    else if (campo == "suites") suites = valor
                    else if (campo == "enabled") enabled = tolower(valor)
                }
                if (enabled != "no" && (" " types " ") ~ / deb / && (" " suites " ") ~ (" " suite " ")) {
                    split(uris, u, /[ \t]+/); print u[1]; exit
                }
            }' "$f" | grep . && return
    done
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk -v suite="$codename" '
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == suite) { print $i; exit }
            }' | grep .
}
mirror=$(espelho) || { echo "no deb source for $codename in /etc/apt" >&2; exit 1; }

make_work_folder
raiz=$trabalho/raiz

echo "== debootstrap $codename from $mirror ($SECONDS s)"
debootstrap --variant=minbase "$codename" "$raiz" "$mirror" >"$trabalho/debootstrap.log" 2>&1 ||
    { tail -n 30 "$trabalho/debootstrap.log" >&2; exit 1; }
# The machine's own sources (updates and security too), in place of debootstrap's single line.
rm -f "$raiz/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && cp "$f" "$raiz$f"
done

echo "== apt-get install ./$(basename "$deb") ($SECONDS s)"
cp "$deb" "$raiz/tmp/"
export DEBIAN_FRONTEND=noninteractive
chroot "$raiz" apt-get update -qq
# Without recommended packages: what the package depends on has to be enough.
chroot "$raiz" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
    >"$trabalho/apt.log" 2>&1 || { cat "$trabalho/apt.log" >&2; exit 1; }

falhou=0
falha() { echo "$1" >&2; falhou=1; }
pacote=$(dpkg-deb -f "$deb" Package)
versao=$(dpkg-deb -f "$deb" Version)
instalados=$(chroot "$raiz" dpkg -L "$pacote")
for f in /usr/bin/morvik-vexilaris \
    /usr/share/applications/io.github.morvik.MorvikVexilaris.desktop \
    /usr/share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/morvik-vexilaris.png \
    /usr/share/icons/hicolor/scalable/apps/morvik-vexilaris.svg \
    /usr/share/man/man6/morvik-vexilaris.6.gz \
    /usr/share/doc/"$pacote"/copyright /usr/share/doc/"$pacote"/changelog.gz; do
    grep -qxF "$f" <<<"$instalados" && [[ -f $raiz$f ]] || falha "not installed: $f"
done
# The version of the package is the one its metainfo and changelog announce.
grep -q "<release version=\"$versao\"" \
    "$raiz/usr/share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml" ||
    falha "the metainfo's releases do not hold $versao"
[[ $(zcat "$raiz/usr/share/doc/$pacote/changelog.gz" | head -n 1) == "$pacote ($versao) "* ]] ||
    falha "the changelog does not start with $versao"
[[ $falhou -eq 0 ]] || exit 1
echo "== $pacote $versao installed with its dependencies ($SECONDS s)"

# Xvfb runs here; the chroot shares this machine's network, so the program reaches the server
# through its abstract socket.
start_xvfb "$trabalho"

# As an ordinary user (nobody), with a home of its own.
casa=/tmp/casa
install -d -o 65534 -g 65534 -m 700 "$raiz$casa" "$raiz$casa/run"
chroot --userspec=65534:65534 "$raiz" env -i DISPLAY="$DISPLAY" HOME="$casa" \
    XDG_CONFIG_HOME="$casa/.config" XDG_RUNTIME_DIR="$casa/run" LANG=C.UTF-8 \
    /usr/bin/morvik-vexilaris >"$trabalho/programa.log" 2>&1 &
app_pid=$!
# Its window, unless it ends first; five minutes is a bound for a program that hangs (a first
# start in a fresh root builds the font cache).
janela=""
desde=$SECONDS
while ((SECONDS - desde < 300)); do
    janela=$(xdotool search --onlyvisible --name '^Morvik Vexilaris$' 2>/dev/null | head -n 1) || true
    [[ -n $janela ]] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $janela ]] || { echo "no main window" >&2; cat "$trabalho/programa.log" >&2; exit 1; }
echo "== the installed program shows its window ($SECONDS s)"

# The desktop entry's StartupWMClass is the class the window carries.
classe=$(xprop -id "$janela" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wmclass=$(sed -n 's/^StartupWMClass=//p' \
    "$raiz/usr/share/applications/io.github.morvik.MorvikVexilaris.desktop")
[[ -n $classe && $classe == "$wmclass" ]] ||
    { echo "window class \"$classe\", desktop entry StartupWMClass \"$wmclass\"" >&2; exit 1; }

# SIGTERM ends the program as Exit does: the totals are stored, the exit status is 0.
kill -TERM "$app_pid"
rc=0
timeout 300 tail --pid="$app_pid" -f /dev/null || { echo "the program did not end" >&2; exit 1; }
wait "$app_pid" || rc=$?
app_pid=""
[[ $rc -eq 0 ]] || { echo "the program ended with $rc" >&2; cat "$trabalho/programa.log" >&2; exit 1; }
conf="$raiz$casa/.config/Morvik/Morvik Vexilaris2.conf"
grep -qx 'TotalRespostas=0' "$conf" 2>/dev/null ||
    { echo "no totals stored in $conf" >&2; exit 1; }
echo "== window class \"$classe\" as the desktop entry says; totals stored at SIGTERM ($SECONDS s)"
