#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine, in a new Wine prefix of its own and a private X server:
# installs silently, checks the files, the Start-menu shortcut and the entry under installed apps,
# starts the game through the shortcut and plays one answer, checks the totals key, uninstalls
# silently, and checks that nothing of the game is left but the totals key.
#
#   installer_wine.sh SETUP.exe ZIP VERSION WINEPREFIX
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/game_screens.sh"

setup=$(realpath "$1") zip=$(realpath "$2") version=$3
# A fresh prefix, with a Wine server held from the first program to the last.
export MV_WINEPREFIX=$4 MV_WINE_GRAPHICS=x11
unset MV_WINDOWS_QT QT_QPA_PLATFORM
# Wine's menu builder would copy the shortcut into this machine's own desktop menus.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine_run.sh
for tool in Xvfb xdotool import convert unzip python3 strings; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh windows)" >&2; exit 1; }
done

fail() { echo "installer: $*" >&2; exit 1; }

# Waits until no process holds a file of the folder $1 open: Wine's server keeps the program
# files of an ended process open a while after it, and they cannot be deleted until then.
wait_until_folder_free() {
    local since=$SECONDS holders
    # find says no to the folders of processes that end while it looks.
    while holders=$(find /proc/[0-9]*/fd -lname "$1/*" 2>/dev/null || true) && [[ -n $holders ]]; do
        ((SECONDS - since < 300)) || fail "$1 is still held open: $holders"
        sleep 0.05
    done
}

# Waits until no running process has TEXT in its command line (Wine shows a Windows program's
# own), for at most five minutes, a bound for a hang; $2 names what is waited for.
wait_until_none_runs() {
    local since=$SECONDS
    while grep -lsaF -- "$1" /proc/[0-9]*/cmdline >/dev/null; do
        ((SECONDS - since < 300)) || fail "$2 did not end"
        sleep 0.05
    done
}

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT
rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"
"$run" --start-server
start_xvfb

users=$MV_WINEPREFIX/drive_c/users
# Every file and folder of drive C:, but the temporary folders that Windows empties at the next
# start (the uninstaller's copy of itself waits there for that).
drive_c_files() {
    (cd "$MV_WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -path './windows/temp' -prune -o -print | sort)
}
drive_c_files >"$work/before.txt"

# Prints the data of a value of a key, or nothing when it is missing.
value() {
    "$run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        awk -v n="$2" 'tolower($1) == tolower(n) { $1 = ""; $2 = ""; sub(/^ +/, ""); print }'
}
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\MorvikVexilaris2'
totals_key='HKCU\Software\Morvik\Morvik Vexilaris2'

# --- Install, silently.
"$run" "$setup" /S || fail "the silent install ended with $?"
folder=$(find "$users" -maxdepth 5 -type d -path '*/AppData/Local/Programs/Morvik Vexilaris 2' -print -quit)
[[ -n $folder ]] || fail "no folder 'Morvik Vexilaris 2' in the user's AppData\\Local\\Programs"
shortcut=$(find "$users" -type f -path '*/Start Menu/Programs/Morvik Vexilaris 2.lnk' -print -quit)
[[ -n $shortcut ]] || fail "no Start-menu shortcut 'Morvik Vexilaris 2.lnk' in the user's menu"
folder_windows='C:\users\'"${folder#"$users/"}"
folder_windows=${folder_windows//\//\\}

# The installed files are the zip's, and the uninstaller.
unzip -q "$zip" -d "$work/zip"
(cd "$work/zip"/*/ && find . -type f | sort) >"$work/zip-files.txt"
echo ./desinstalar.exe >>"$work/zip-files.txt"
(cd "$folder" && find . -type f | sort) >"$work/installed.txt"
diff <(sort "$work/zip-files.txt") "$work/installed.txt" >&2 ||
    fail "the installed files differ from the zip's (< zip, > installed)"
for f in LEIA-ME.txt licencas/GPL-3.0.txt licencas/LGPL-3.0.txt licencas/Qt-third-party.txt; do
    cmp -s "$folder/$f" "$work/zip"/*/"$f" || fail "$f differs from the zip's"
done
# The shortcut points at the installed program (Windows keeps the path in UTF-16, after its length).
strings -el "$shortcut" | grep -Fq "$folder_windows\\morvik-vexilaris.exe" ||
    fail "the shortcut does not point at $folder_windows\\morvik-vexilaris.exe: $(strings -el "$shortcut" | tr '\n' ' ')"

# The entry under installed apps.
expect() {
    local got
    got=$(value "$uninstall_key" "$1")
    [[ $got == "$2" ]] || fail "$1 under installed apps is '$got', not '$2'"
}
expect DisplayName 'Morvik Vexilaris 2'
expect DisplayVersion "$version"
expect Publisher Morvik
expect DisplayIcon "$folder_windows\\morvik-vexilaris.exe,0"
expect UninstallString "\"$folder_windows\\desinstalar.exe\""
expect QuietUninstallString "\"$folder_windows\\desinstalar.exe\" /S"
# EstimatedSize: the folder's size in KiB, give or take the rounding of each file.
size=$(value "$uninstall_key" EstimatedSize)
kib=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
[[ $size == 0x* ]] && ((size = size, (size > kib ? size - kib : kib - size) <= kib / 100 + 2)) ||
    fail "EstimatedSize is '$(value "$uninstall_key" EstimatedSize)', not the folder's $kib KiB"
echo "installed into $folder_windows: $(wc -l <"$work/installed.txt") files, $kib KiB"

# --- The game, started from the Start menu, plays one answer and stores it at Exit.
# Wine's start returns as soon as it has opened the shortcut: the game's own process, found by its
# command line, is the one waited for.
game="$folder_windows\\morvik-vexilaris.exe"
"$run" start /unix "$shortcut" >"$work/game.log" 2>&1 || fail "start could not open the shortcut: $(cat "$work/game.log")"
since=$SECONDS
until app_pid=$(grep -lsaF -- "$game" /proc/[0-9]*/cmdline | head -n 1 | cut -d/ -f3) && [[ -n $app_pid ]]; do
    ((SECONDS - since < 300)) || fail "the shortcut started no $game"
    sleep 0.05
done
# Five minutes is a bound for a program that hangs, not for a slow one.
window=$(timeout 300 xdotool search --sync --onlyvisible --name '^Morvik Vexilaris$' | head -n 1) ||
    fail "the installed game showed no window"
# Client coordinates: without a window manager Wine's X window is the client area.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
wait_for_title game
click 562 24  # Play
wait_for_question game
click 160 227 # the first name
wait_for_colour "game: the first name chosen" 30 227 255,255,0 >/dev/null
watch_for_verdict game
click 587 353 # OK
await_watch
click 607 24  # Exit
# Windows lets go of a program's files once its process is gone.
wait_until_none_runs "$game" "the game's process"
app_pid=""
held=$({ find /proc/[0-9]*/fd -lname "$folder/*" 2>/dev/null || true; } | wc -l)
wait_until_folder_free "$folder"
echo "the game's end: $held open files of its folder, then none"
[[ $(value "$totals_key" TotalRespostas) == 0x1 ]] ||
    fail "the installed game stored TotalRespostas '$(value "$totals_key" TotalRespostas)', not 1"
right=$(value "$totals_key" TotalRespostasCertas)
echo "the installed game stored 1 answer, $right right"

# --- Uninstall, silently; the totals stay.
"$run" "$folder_windows\\desinstalar.exe" /S || fail "the silent uninstall ended with $?"
# It returns at once, leaving the work to a copy of itself in the temporary folder (~nsu*.tmp),
# which removes the entry last: wait for that, then for the copy's end.
since=$SECONDS
while [[ -n $(value "$uninstall_key" DisplayName) ]]; do
    ((SECONDS - since < 300)) || fail "the entry under installed apps is still there"
done
wait_until_none_runs '\Temp\~nsu' "the uninstaller's copy"
drive_c_files >"$work/after.txt"
# The user's Programs folder, which the per-user installs of every program share, stays.
grep -vx './users/[^/]*/AppData/Local/Programs' "$work/after.txt" >"$work/after-ours.txt" || true
diff "$work/before.txt" "$work/after-ours.txt" >&2 ||
    fail "the uninstall left files behind, or took others (< before the install, > after the uninstall)"
[[ $(value "$totals_key" TotalRespostas) == 0x1 && $(value "$totals_key" TotalRespostasCertas) == "$right" ]] ||
    fail "the uninstall changed the totals key: $(value "$totals_key" TotalRespostas), $(value "$totals_key" TotalRespostasCertas)"
# The registry names the game nowhere else (the server writes it to its files when it ends).
"$run" --stop-server
left=$(grep -i -n 'morvik' "$MV_WINEPREFIX/user.reg" "$MV_WINEPREFIX/system.reg" |
    grep -v -F -e '[Software\\Morvik\\Morvik Vexilaris2]' -e '[Software\\Morvik]' || true)
[[ -z $left ]] || fail "the registry still names the game: $left"
echo "uninstalled: no file, shortcut or entry left; the totals key kept"
