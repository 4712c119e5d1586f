#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows installer under Wine, in a new Wine prefix of its own and a private X server:
# installs silently, checks the files, the Start-menu shortcut and the entry under installed apps,
# starts the game through the shortcut and plays one answer, checks the totals key. Then, with the
# game open again: a silent uninstall removes nothing and fails; the uninstaller's pages ask to
# close the game, and once it is closed and Retry is pressed, uninstall it all. A second install
# is uninstalled silently. Each time nothing of the game is left but the totals key. Before all
# that, the installer's folder page writes its sizes with a decimal comma, for the folder it
# offers and for one on a drive that does not exist.
#
#   installer_wine.sh SETUP.exe ZIP VERSION WINEPREFIX SESSION_PROBE.exe
#
# What runs in the prefix, and its windows, are read from inside its own Wine session
# (session_probe), never from the machine's list of processes, where other tests' and other
# prefixes' programs are too.
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/game_screens.sh"

setup=$(realpath "$1") zip=$(realpath "$2") version=$3 probe_exe=$(realpath "$5")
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

# session_probe in this prefix's session (see session_probe.cpp); its lines without Windows' \r.
probe() {
    local status=0
    "$run" "$probe_exe" "$@" >"$work/probe.out" 2>&1 || status=$?
    tr -d '\r' <"$work/probe.out"
    return $status
}

# Waits until the probe's answer to ARGS... is yes (until) or no (until_not); $1 names the state.
# Five minutes is a bound for a hang, not for a slow machine.
wait_in_session() {
    local mode=$1 state=$2 since=$SECONDS status
    shift 2
    while :; do
        status=0
        probe "$@" >/dev/null || status=$?
        ((status < 2)) || fail "session_probe $*: $(cat "$work/probe.out")"
        if [[ $mode == until && $status -eq 0 || $mode == until_not && $status -eq 1 ]]; then
            return 0
        fi
        ((SECONDS - since < x_session_bound)) || fail "$state: not so after $x_session_bound s"
        sleep 0.1
    done
}

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT
rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"
"$run" --start-server
start_xvfb

# Waits until the windows titled TITLE show a line TEXT, whole; $2 names the step.
wait_for_text() { # TITLE STEP TEXT
    local since=$SECONDS
    until probe texts "$1" 2>/dev/null | grep -qxF -- "$3"; do
        ((SECONDS - since < x_session_bound)) || fail "$2: '$1' does not show '$3': $(cat "$work/probe.out")"
        sleep 0.1
    done
}

# --- The folder page's sizes, "Espaço necessário: 26,1 MB", with a decimal comma: for the folder
# the installer offers, and for a folder on a drive that does not exist, which the page refuses
# and for which it shows no space available.
installer="Instalação do Morvik Vexilaris 2"
"$run" "$setup" >"$work/pages.log" 2>&1 &
setup_pid=$!
wait_in_session until "the installer's first page" press "$installer" 1 # Seguinte
wait_for_text "$installer" "the notes' page" "O que é o jogo, onde ficam os totais e as licenças:"
probe press "$installer" 1 >/dev/null || fail "the notes' page has no button Seguinte to press"
required='^Espaço necessário: [0-9]+,[0-9] MB$'
available='^Espaço disponível: [0-9]+,[0-9] [KMG]B$'
sizes() { probe texts "$installer" | grep -F Espaço || true; }
since=$SECONDS
until shown=$(sizes) && grep -qE -- "$required" <<<"$shown" && grep -qE -- "$available" <<<"$shown"; do
    ((SECONDS - since < x_session_bound)) ||
        fail "the folder page does not show its sizes with a decimal comma: $(tr '\n' ' ' <<<"$shown")"
    sleep 0.1
done
offered=$(tr '\n' ' ' <<<"$shown")
# A drive letter this prefix has not.
missing=$(for d in {q..y}; do [[ -e $MV_WINEPREFIX/dosdevices/$d: ]] || echo "${d^^}"; done | head -n 1)
[[ -n $missing ]] || fail "every drive letter from Q to Y is in use"
probe settext "$installer" 1019 "$missing:\Jogos\Morvik Vexilaris 2" >/dev/null ||
    fail "the folder page has no folder box: $(cat "$work/probe.out")"
# The page has taken the folder once its line of space available is gone.
since=$SECONDS
while shown=$(sizes) && grep -qF 'Espaço disponível' <<<"$shown"; do
    ((SECONDS - since < x_session_bound)) || fail "the folder page still shows the space available on a drive $missing: that does not exist"
    sleep 0.1
done
grep -qE -- "$required" <<<"$shown" ||
    fail "with a folder on a drive that does not exist, the folder page shows '${shown:-no size}', not the size with a decimal comma"
echo "the folder page: $offered; on a drive $missing: that does not exist, $shown"
# Cancelar, and Sim when asked whether to leave.
probe press "$installer" 2 >/dev/null || fail "the folder page has no button Cancelar to press"
wait_in_session until "the question whether to leave" press "$installer" 6
timeout "$x_session_bound" tail --pid="$setup_pid" -f /dev/null || fail "the installer did not end once cancelled"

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
# No address: the project is published at none yet.
if "$run" reg query "$uninstall_key" | tr -d '\r' | grep -Eiw 'URLInfoAbout|HelpLink|URLUpdateInfo' >&2; then
    fail "the entry under installed apps names an address (above)"
fi
# EstimatedSize: the folder's size in KiB, give or take the rounding of each file.
size=$(value "$uninstall_key" EstimatedSize)
kib=$(find "$folder" -type f -printf '%s\n' | awk '{ s += $1 } END { print int(s / 1024) }')
[[ $size == 0x* ]] && ((size = size, (size > kib ? size - kib : kib - size) <= kib / 100 + 2)) ||
    fail "EstimatedSize is '$(value "$uninstall_key" EstimatedSize)', not the folder's $kib KiB"
echo "installed into $folder_windows: $(wc -l <"$work/installed.txt") files, $kib KiB"

# What the uninstall must leave: the prefix as it was before the install, less the user's Programs
# folder, which the per-user installs of every program share and which stays.
check_nothing_left() {
    drive_c_files >"$work/after.txt"
    grep -vx './users/[^/]*/AppData/Local/Programs' "$work/after.txt" >"$work/after-ours.txt" || true
    diff "$work/before.txt" "$work/after-ours.txt" >&2 ||
        fail "$1 left files behind, or took others (< before the install, > after the uninstall)"
    [[ -z $(value "$uninstall_key" DisplayName) ]] || fail "$1 left the entry under installed apps"
    [[ $(value "$totals_key" TotalRespostas) == 0x1 && $(value "$totals_key" TotalRespostasCertas) == "$right" ]] ||
        fail "$1 changed the totals key: $(value "$totals_key" TotalRespostas), $(value "$totals_key" TotalRespostasCertas)"
}

# The installed state: every file of drive C: and every value of the entry under installed apps.
installed_state() {
    drive_c_files
    "$run" reg query "$uninstall_key" 2>&1 | tr -d '\r'
}

game="$folder_windows\\morvik-vexilaris.exe"
# The temporary folder, where the uninstaller's copy of itself runs.
temp_windows="${folder_windows%%\\AppData\\*}\\AppData\\Local\\Temp"
# The game started from the Start menu, once its title screen shows. Wine's start returns as soon
# as it has opened the shortcut: the game's own process is the one waited for.
start_game() {
    "$run" start /unix "$shortcut" >"$work/$1.log" 2>&1 || fail "start could not open the shortcut: $(cat "$work/$1.log")"
    wait_in_session until "$1: the game runs" runs "$game"
    window=$(wait_for_window '^Morvik Vexilaris$') || fail "$1: the installed game showed no window"
    wait_for_title "$1"
}
# Exit, then the state in which the game's files are free: no process of the session runs it.
exit_game() {
    click 607 24
    wait_in_session until_not "$1: the game has ended" runs "$game"
}

# --- The game, started from the Start menu, plays one answer and stores it at Exit.
start_game game
click 562 24  # Play
wait_for_question game
click 160 227 # the first name
wait_for_colour "game: the first name chosen" 30 227 255,255,0 >/dev/null
watch_for_verdict game
click 587 353 # OK
await_watch
exit_game game
[[ $(value "$totals_key" TotalRespostas) == 0x1 ]] ||
    fail "the installed game stored TotalRespostas '$(value "$totals_key" TotalRespostas)', not 1"
right=$(value "$totals_key" TotalRespostasCertas)
echo "the installed game stored 1 answer, $right right"

# --- With the game open, a silent uninstall leaves everything as it was and fails. Run in place
# (_?= the folder, which NSIS takes unquoted, to the end of its command line), it ends when its
# work does, with its own exit status.
start_game open
installed_state >"$work/installed-state.txt"
read -ra in_place <<<"_?=$folder_windows"
status=0
"$run" "$folder_windows\\desinstalar.exe" /S "${in_place[@]}" >"$work/refused.log" 2>&1 || status=$?
((status != 0)) || fail "a silent uninstall with the game open ended with 0"
installed_state >"$work/refused-state.txt"
diff "$work/installed-state.txt" "$work/refused-state.txt" >&2 ||
    fail "a silent uninstall with the game open changed the install (< before, > after)"
echo "with the game open, a silent uninstall ended with $status and changed nothing"

# --- The uninstaller's pages, with the game open: they ask to close it, and go on once it is.
# The uninstaller hands its work to a copy of itself in the temporary folder, which shows them.
uninstaller="Desinstalação do Morvik Vexilaris 2"
"$run" "$folder_windows\\desinstalar.exe" >"$work/pages.log" 2>&1 || fail "the uninstaller did not start: $(cat "$work/pages.log")"
# Its first page, and the button that goes on (1: Desinstalar, then Fechar once all is done).
wait_in_session until "the uninstaller's first page" press "$uninstaller" 1
asked="O Morvik Vexilaris 2 está aberto. Fecha o jogo e clica em Repetir para continuar."
wait_for_text "$uninstaller" "game open" "$asked"
[[ -n $(value "$uninstall_key" DisplayName) && -f $folder/morvik-vexilaris.exe ]] ||
    fail "the uninstaller removed files before the game was closed"
exit_game open
probe press "$uninstaller" 4 >/dev/null || fail "the box has no button Retry to press" # IDRETRY
# Fechar can be pressed once the uninstall has ended.
wait_in_session until "the end of the uninstall" press "$uninstaller" 1
wait_in_session until_not "the uninstaller's copy has ended" runs "$temp_windows\\*"
check_nothing_left "the uninstall from its pages"
echo "with the game open, the uninstaller's pages asked to close it ('$asked'); once closed, all went"

# --- Installed again and uninstalled silently, as the list of installed apps does; the totals
# stay. The uninstaller returns at once, leaving the work to a copy of itself.
"$run" "$setup" /S || fail "the second silent install ended with $?"
"$run" "$folder_windows\\desinstalar.exe" /S || fail "the silent uninstall ended with $?"
# The copy removes the entry last: once it is gone, the copy's end is waited for.
since=$SECONDS
while [[ -n $(value "$uninstall_key" DisplayName) ]]; do
    ((SECONDS - since < x_session_bound)) || fail "the silent uninstall left the entry under installed apps"
done
wait_in_session until_not "the silent uninstall's copy has ended" runs "$temp_windows\\*"
check_nothing_left "the silent uninstall"
# The registry names the game nowhere else (the server writes it to its files when it ends).
"$run" --stop-server
left=$(grep -i -n 'morvik' "$MV_WINEPREFIX/user.reg" "$MV_WINEPREFIX/system.reg" |
    grep -v -F -e '[Software\\Morvik\\Morvik Vexilaris2]' -e '[Software\\Morvik]' || true)
[[ -z $left ]] || fail "the registry still names the game: $left"
echo "uninstalled: no file, shortcut or entry left; the totals key kept"
