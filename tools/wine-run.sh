#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine (64-bit) in a private prefix, with the Qt for Windows DLLs
# on its search path. Tests run through it, and so can a built program:
#
#   MV_WINEPREFIX=/path/to/prefix MV_WINDOWS_QT=/path/to/qt tools/wine-run.sh program.exe [args]
#
# MV_WINEPREFIX   the prefix (made and initialised on first use); default build-windows/wine
# MV_WINDOWS_QT   the Qt for Windows prefix whose bin folder holds the Qt DLLs (optional: a
#                 program unpacked with its DLLs beside it needs none)
# MV_WINE_GRAPHICS  "null" for windows with no X display at all (tests offscreen), or "x11"
#                 (the default) to show them on $DISPLAY
# WINEDEBUG       Wine's own; quiet by default, but a DLL that cannot be loaded is named
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=${MV_WINEPREFIX:-$project/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all,err+module}
# No Mono or Gecko: the programs need neither, and Wine would offer to download them.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64
# Wine keeps the host's QT_* variables from Windows programs, and passes WINEQT_* ones on without
# their prefix: the caller's Qt settings (QT_QPA_PLATFORM and the like) are handed on that way.
while IFS='=' read -r name _; do
    [[ $name == QT_* ]] && export "WINE$name=${!name}"
done < <(env)

wine=$(command -v wine64 || true)
if [[ -z $wine ]]; then
    # Debian's wine64 package keeps the loader out of PATH.
    wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
fi
[[ -n $wine && -x $wine ]] || {
    echo "wine64 is missing (tools/install-deps.sh windows)" >&2
    exit 1
}

wineserver=$(dirname "$wine")/wineserver64
[[ -x $wineserver ]] || wineserver=$(dirname "$wine")/wineserver

# Toolchain runtime DLLs (libstdc++, libgcc, winpthread) and Qt's, found through WINEPATH.
dirs=()
if [[ -n ${MV_WINDOWS_QT:-} ]]; then dirs+=("$MV_WINDOWS_QT/bin"); fi
gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
dirs+=("$gcc_dir" /usr/x86_64-w64-mingw32/lib)
winepath=""
for d in "${dirs[@]}"; do winepath+="${winepath:+;}Z:${d//\//\\}"; done
export WINEPATH=$winepath

# The prefix is made once, under a lock, so tests started together do not race to make it.
mkdir -p "$(dirname "$WINEPREFIX")"
exec 8>"$WINEPREFIX.lock"
flock 8
if [[ ! -f $WINEPREFIX/.initialised ]]; then
    rm -rf "$WINEPREFIX"
    DISPLAY= "$wine" wineboot -i >/dev/null 2>&1 || true
    "$wineserver" -w
    [[ -f $WINEPREFIX/system.reg ]] || {
        echo "wineboot did not make the prefix $WINEPREFIX" >&2
        exit 1
    }
    touch "$WINEPREFIX/.initialised"
fi
# Settings of the prefix, applied again whenever they change. Wine has no Arial: it stands in
# with Liberation Sans (fonts-liberation2), as fontconfig does on Linux.
graphics=${MV_WINE_GRAPHICS:-x11}
settings="graphics=$graphics arial=liberation"
if [[ $(cat "$WINEPREFIX/.initialised") != "$settings" ]]; then
    "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f >/dev/null
    "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d 'Liberation Sans' /f >/dev/null
    "$wineserver" -w
    echo "$settings" >"$WINEPREFIX/.initialised"
fi
flock -u 8
exec 8>&-

exec "$wine" "$@"
