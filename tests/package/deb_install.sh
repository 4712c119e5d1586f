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
source "$(dirname "$0")/../../tools/lib/x_session.sh"

deb=$(realpath "$1")
[[ $(id -u) -eq 0 ]] || { echo "run as root: debootstrap and chroot need it" >&2; exit 1; }
for tool in debootstrap Xvfb xdotool xprop dpkg-deb; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# shellcheck source=/dev/null
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")

# The first "deb" source of this release in the machine's apt configuration: deb822 files first,
# then one-line ones.
find_mirror() {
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
                    field = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
                    sub(/^[ \t]+/, "", value)
                    if (field == "types") types = value
                    else if (field == "uris") uris = value
                    else if (field == "suites") suites = value
                    else if (field == "enabled") enabled = tolower(value)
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
mirror=$(find_mirror) || { echo "no deb source for $codename in /etc/apt" >&2; exit 1; }

make_work_folder
chroot_dir=$work/root

echo "== debootstrap $codename from $mirror ($SECONDS s)"
debootstrap --variant=minbase "$codename" "$chroot_dir" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 30 "$work/debootstrap.log" >&2; exit 1; }
# The machine's own sources (updates and security too), in place of debootstrap's single line.
rm -f "$chroot_dir/etc/apt/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] && cp "$f" "$chroot_dir$f"
done

echo "== apt-get install ./$(basename "$deb") ($SECONDS s)"
cp "$deb" "$chroot_dir/tmp/"
export DEBIAN_FRONTEND=noninteractive
chroot "$chroot_dir" apt-get update -qq
# Without recommended packages: what the package depends on has to be enough.
chroot "$chroot_dir" apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log" >&2; exit 1; }

failed=0
fail() { echo "$1" >&2; failed=1; }
package=$(dpkg-deb -f "$deb" Package)
version=$(dpkg-deb -f "$deb" Version)
installed=$(chroot "$chroot_dir" dpkg -L "$package")
for f in /usr/bin/morvik-vexilaris \
    /usr/share/applications/io.github.morvik.MorvikVexilaris.desktop \
    /usr/share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml \
    /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/morvik-vexilaris.png \
    /usr/share/icons/hicolor/scalable/apps/morvik-vexilaris.svg \
    /usr/share/man/man6/morvik-vexilaris.6.gz /usr/share/man/pt/man6/morvik-vexilaris.6.gz \
    /usr/share/doc/"$package"/copyright /usr/share/doc/"$package"/changelog.gz; do
    grep -qxF "$f" <<<"$installed" && [[ -f $chroot_dir$f ]] || fail "not installed: $f"
done
# The version of the package is the one its metainfo and changelog announce.
grep -q "<release version=\"$version\"" \
    "$chroot_dir/usr/share/metainfo/io.github.morvik.MorvikVexilaris.metainfo.xml" ||
    fail "the metainfo's releases do not hold $version"
[[ $(zcat "$chroot_dir/usr/share/doc/$package/changelog.gz" | head -n 1) == "$package ($version) "* ]] ||
    fail "the changelog does not start with $version"
[[ $failed -eq 0 ]] || exit 1
echo "== $package $version installed with its dependencies ($SECONDS s)"

# Xvfb runs here; the chroot shares this machine's network, so the program reaches the server
# through its abstract socket.
start_xvfb

# As an ordinary user (nobody), with a home of its own.
home=/tmp/home
install -d -o 65534 -g 65534 -m 700 "$chroot_dir$home" "$chroot_dir$home/run"
chroot --userspec=65534:65534 "$chroot_dir" env -i DISPLAY="$DISPLAY" HOME="$home" \
    XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 \
    /usr/bin/morvik-vexilaris >"$work/program.log" 2>&1 &
app_pid=$!
# Its window, unless it ends first (a first start in a fresh root builds the font cache).
window=$(wait_for_window '^Morvik Vexilaris$') || { cat "$work/program.log" >&2; exit 1; }
echo "== the installed program shows its window ($SECONDS s)"

# The desktop entry's StartupWMClass is the class the window carries.
class=$(xprop -id "$window" WM_CLASS | sed -n 's/.*", "\(.*\)"$/\1/p')
wmclass=$(sed -n 's/^StartupWMClass=//p' \
    "$chroot_dir/usr/share/applications/io.github.morvik.MorvikVexilaris.desktop")
[[ -n $class && $class == "$wmclass" ]] ||
    { echo "window class \"$class\", desktop entry StartupWMClass \"$wmclass\"" >&2; exit 1; }

# SIGTERM ends the program as Exit does: the totals are stored, the exit status is 0.
kill -TERM "$app_pid"
rc=0
timeout 300 tail --pid="$app_pid" -f /dev/null || { echo "the program did not end" >&2; exit 1; }
wait "$app_pid" || rc=$?
app_pid=""
[[ $rc -eq 0 ]] || { echo "the program ended with $rc" >&2; cat "$work/program.log" >&2; exit 1; }
conf="$chroot_dir$home/.config/Morvik/Morvik Vexilaris2.conf"
grep -qx 'TotalRespostas=0' "$conf" 2>/dev/null ||
    { echo "no totals stored in $conf" >&2; exit 1; }
echo "== window class \"$class\" as the desktop entry says; totals stored at SIGTERM ($SECONDS s)"
