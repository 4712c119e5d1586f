#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built program over AT-SPI, as a screen reader hears it, in a private X server and
# a private D-Bus session (whose accessibility bus starts on demand).
#
#   atspi_play.sh /absolute/path/to/morvik-vexilaris
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"

program=$1
here=$(cd "$(dirname "$0")" && pwd)
# Debian's own Python, which has the gi bindings, whatever python3 comes first on the PATH.
python=/usr/bin/python3
for tool in Xvfb xdotool dbus-run-session "$python"; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh)" >&2; exit 1; }
done
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' ||
    { echo "python3-gi or gir1.2-atspi-2.0 is missing (tools/install_deps.sh)" >&2; exit 1; }
[[ -x /usr/libexec/at-spi-bus-launcher ]] ||
    { echo "at-spi2-core is missing (tools/install_deps.sh)" >&2; exit 1; }

make_work_folder

start_xvfb
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Under a sanitizer build: leaks of system libraries are not the program's.
export LSAN_OPTIONS="suppressions=$here/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# The session bus's own warnings (it may not raise its file limit) are no failure.
dbus-run-session -- "$python" "$here/atspi_play.py" "$program" 2> >(grep -v 'Failed to set fd limit' >&2)
