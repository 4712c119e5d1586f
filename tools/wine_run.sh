#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows program under Wine (64-bit), with the Qt for Windows DLLs on its search path.
# Tests run through it, and so can a built program:
#
#   MV_WINEPREFIX=/path/to/prefix MV_WINDOWS_QT=/path/to/qt tools/wine_run.sh program.exe [args]
#   MV_WINEPREFIX=/path/to/prefix tools/wine_run.sh --start-server | --stop-server
#
# MV_WINEPREFIX   the prefix, kept between runs; default build-windows/wine
# MV_WINE_PRIVATE a folder: the program runs in a fresh prefix of its own made in it, with a Wine
#                 server of its own, and both go when the program ends (how CTest runs each test,
#                 so that tests side by side share nothing)
# MV_WINDOWS_QT   the Qt for Windows prefix whose bin folder holds the Qt DLLs (optional: a
#                 program unpacked with its DLLs beside it needs none)
# MV_WINE_GRAPHICS  "null" for windows with no X display at all (tests offscreen), or "x11"
#                 (the default) to show them on $DISPLAY
# WINEDEBUG       Wine's own; quiet by default, but a DLL that cannot be loaded is named
#
# --start-server starts the prefix's Wine server and keeps it running until --stop-server, which
# ends it with every process still running in the prefix. A script that runs several programs
# one after the other holds the server between them: a server that shuts down by itself, seconds
# after its last program, can take the next program down with it. A held server still ends by
# itself a minute after its last program, should the script be killed before it can stop it.
#
# A prefix is a copy of a template made once with wineboot per graphics setting (in the folder
# MV_WINE_TEMPLATES, default build-windows/wine-templates). Its system DLLs are hard links into
# the template, which no program writes; everything else is a copy of its own.
set -euo pipefail

project=$(cd "$(dirname "$0")/.." && pwd)
export WINEDEBUG=${WINEDEBUG:--all,err+module}
# No Mono or Gecko: the programs need neither, and Wine would offer to download them. No menu
# builder: it would copy a prefix's shortcuts into the host's own menus.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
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
    echo "wine64 is missing (tools/install_deps.sh windows)" >&2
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

graphics=${MV_WINE_GRAPHICS:-x11}
templates=${MV_WINE_TEMPLATES:-$project/build-windows/wine-templates}
template=$templates/$graphics

# The template of this graphics setting, made once under a lock, so that tests started together
# neither race to make it nor take one half made. Wine has no Arial: it stands in with Liberation
# Sans (fonts-liberation2), as fontconfig does on Linux.
make_template() {
    mkdir -p "$templates"
    exec 8>"$template.lock"
    flock 8
    if [[ ! -f $template/.complete ]]; then
        rm -rf "$template"
        (
            export WINEPREFIX=$template
            DISPLAY= "$wine" wineboot -i >/dev/null 2>&1 || true
            "$wine" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$graphics" /f >/dev/null
            "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial \
                /d 'Liberation Sans' /f >/dev/null
            # The registry reaches its files when the server ends.
            "$wineserver" -w
        )
        [[ -f $template/system.reg ]] || {
            echo "wineboot did not make the prefix $template" >&2
            exit 1
        }
        touch "$template/.complete"
    fi
    flock -u 8
    exec 8>&-
}

# Copies the template to $1: the system DLL folders as hard links, the rest as files of its own.
copy_template() {
    local to=$1 part
    local -a linked=(drive_c/windows/system32 drive_c/windows/winsxs)
    mkdir -p "$to"
    copy_level() {
        local from=$1 into=$2 entry name
        for entry in "$from"/* "$from"/.[!.]*; do
            [[ -e $entry || -L $entry ]] || continue
            name=${entry#"$template"/}
            [[ $name == .complete ]] && continue
            if [[ " ${linked[*]} " == *" $name "* ]]; then
                # Another file system cannot hold links into the template: then a copy.
                cp -al "$entry" "$into/" 2>/dev/null || cp -a "$entry" "$into/"
            elif [[ -d $entry && ! -L $entry && " ${linked[*]} " == *" $name/"* ]]; then
                mkdir "$into/${entry##*/}"
                copy_level "$entry" "$into/${entry##*/}"
            else
                cp -a "$entry" "$into/"
            fi
        done
    }
    copy_level "$template" "$to"
    for part in "${linked[@]}"; do [[ -d $to/$part ]] || {
        echo "the copy of the Wine prefix has no $part" >&2
        exit 1
    }; done
}

# The prefix $WINEPREFIX, made from the template when it does not exist yet.
ensure_prefix() {
    [[ -f $WINEPREFIX/.complete ]] && return
    make_template
    exec 7>"$WINEPREFIX.lock"
    flock 7
    if [[ ! -f $WINEPREFIX/.complete ]]; then
        rm -rf "$WINEPREFIX"
        copy_template "$WINEPREFIX"
        touch "$WINEPREFIX/.complete"
    fi
    flock -u 7
    exec 7>&-
}

# Ends the prefix's server and every process in the prefix, and waits until they are gone.
stop_server() {
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
}

if [[ -n ${MV_WINE_PRIVATE:-} ]]; then
    mkdir -p "$MV_WINE_PRIVATE"
    WINEPREFIX=$(mktemp -d "$MV_WINE_PRIVATE/prefix.XXXXXX")
    export WINEPREFIX
    rmdir "$WINEPREFIX"
    trap 'stop_server; rm -rf "$WINEPREFIX" "$WINEPREFIX.lock"' EXIT
    ensure_prefix
    "$wineserver" -p60
    status=0
    "$wine" "$@" || status=$?
    exit "$status"
fi

export WINEPREFIX=${MV_WINEPREFIX:-$project/build-windows/wine}
if [[ ${1:-} == --stop-server ]]; then
    [[ -d $WINEPREFIX ]] && stop_server
    exit 0
fi
ensure_prefix
[[ ${1:-} == --start-server ]] && exec "$wineserver" -p60
exec "$wine" "$@"
