#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the Windows program, unpacked from its zip, under Wine in a private X server (no window
# manager) and in a Wine prefix of its own, and checks what it shows and what it stores in the
# registry.
#
#   e2e_wine.sh PROGRAM.zip FOLDER      (the run's Wine prefix is made in FOLDER)
#
# Nothing but the zip's own files is on the program's DLL search path, so a DLL missing from the
# zip fails the test. The times from start to window are printed. With MV_SCREENSHOT_DIR set, the
# title screen and the verdict are saved there as windows-title.png and windows-verdict.png.
set -euo pipefail
source "$(dirname "$0")/../script_lib.sh"

zip=$1
# A fresh prefix for each run, with a Wine server held from the first program to the last.
mkdir -p "$2"
MV_WINEPREFIX=$(mktemp -u "$2/prefix.XXXXXX")
export MV_WINEPREFIX MV_WINE_GRAPHICS=x11
unset MV_WINDOWS_QT QT_QPA_PLATFORM
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine-run.sh
for ferramenta in Xvfb xdotool import convert unzip python3; do
    command -v "$ferramenta" >/dev/null || { echo "$ferramenta is missing (tools/install-deps.sh windows)" >&2; exit 1; }
done

make_work_folder
trap '"$run" --stop-server; rm -rf "$MV_WINEPREFIX" "$MV_WINEPREFIX.lock"; remove_work_folder' EXIT

unzip -q "$zip" -d "$trabalho/zip"
programa=$(find "$trabalho/zip" -name 'morvik-vexilaris.exe' -print -quit)
[[ -n $programa ]] || { echo "no morvik-vexilaris.exe in $zip" >&2; exit 1; }

start_xvfb "$trabalho"

"$run" --start-server

chave='HKCU\Software\Morvik\Morvik Vexilaris2'

# Prints a value of the key as "TYPE DATA", or nothing when it is missing.
valor() {
    "$run" reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v nome="$1" 'tolower($1) == tolower(nome) { print $2, $3 }'
}

# Every wait below is for a state of the program. A wait gives up only after five minutes, a
# bound for a program that hangs, not for one that is slow; a program that ends while it is
# waited for fails the step at once.
limite=300
janela=""
# Starts the program and waits for its title screen.
arrancar() {
    local inicio=$EPOCHREALTIME
    "$run" "$programa" >"$trabalho/$1.log" 2>&1 &
    app_pid=$!
    janela=""
    local desde=$SECONDS
    while [[ -z $janela ]]; do
        ((SECONDS - desde < limite)) || { echo "$1: no main window after $limite s" >&2; cat "$trabalho/$1.log" >&2; exit 1; }
        kill -0 "$app_pid" 2>/dev/null || { echo "$1: the program ended before its window showed" >&2; cat "$trabalho/$1.log" >&2; exit 1; }
        janela=$(xdotool search --onlyvisible --name '^Morvik Vexilaris$' 2>/dev/null | head -n 1) || true
        [[ -n $janela ]] || sleep 0.05
    done
    awk -v a="$inicio" -v b="$EPOCHREALTIME" -v n="$1" 'BEGIN { printf "%s: window after %.2f s\n", n, b - a }'
    # The window may be mapped before Wine gives it its final size.
    local tamanho=""
    while [[ $tamanho != 646x408 ]]; do
        ((SECONDS - desde < limite)) || { echo "$1: the window is $tamanho, not 646x408" >&2; exit 1; }
        kill -0 "$app_pid" 2>/dev/null || { echo "$1: the program ended; its window was $tamanho" >&2; exit 1; }
        tamanho=$(xdotool getwindowgeometry "$janela" 2>/dev/null | sed -n 's/^ *Geometry: //p')
        [[ $tamanho == 646x408 ]] || sleep 0.05
    done
    wait_for_title "$1"
}

# Client coordinates: without a window manager Wine's X window is the client area.
clicar() { xdotool mousemove --window "$janela" "$1" "$2" click 1; }
jogar() { clicar 562 24; }   # btJogar
opcao1() { clicar 160 227; } # rr1 (10, 152, 300, 50) on pJogo at (0, 50)
ok() { clicar 587 353; }     # ntOK (547, 283, 80, 40) on pJogo
sair() { clicar 607 24; }    # btSair

captura() { import -window "$janela" "$trabalho/$1.png"; }
# How many colours the flag's place (Image1 at 253, 48 on pJogo, 120 x 80) shows.
cores_da_bandeira() {
    convert "$trabalho/$1.png" -crop 120x80+253+98 +repage -format '%k' info:
}

guardar() {
    if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then cp "$trabalho/$1.png" "$MV_SCREENSHOT_DIR/windows-$2.png"; fi
}

# First run: Play shows a framed flag, an answer and OK a verdict, Exit stores the totals.
arrancar primeira
captura titulo
guardar titulo title
jogar
wait_for_question primeira
captura pergunta
(($(cores_da_bandeira pergunta) > 1)) || { echo "no flag shows in its frame" >&2; exit 1; }
opcao1
watch_for_verdict primeira
ok
await_watch
veredicto=$watched
echo "primeira: verdict $veredicto"
if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then
    captura veredicto
    guardar veredicto verdict
fi
# Exit clicked during the verdict's pause is handled after it.
sair
wait_for_exit primeira
respostas=$(valor TotalRespostas) certas=$(valor TotalRespostasCertas)
[[ $respostas == "REG_DWORD 0x1" ]] || { echo "first run stored TotalRespostas '$respostas'" >&2; exit 1; }
[[ $certas == "REG_DWORD 0x0" || $certas == "REG_DWORD 0x1" ]] || { echo "first run stored TotalRespostasCertas '$certas'" >&2; exit 1; }
echo "primeira: stored $respostas answers, $certas right"

# Second run: the totals are read back at start. The values are then taken away behind the
# program's back, so the write at Exit stores the totals the program holds in memory: what it
# read at start plus this run's answer.
arrancar segunda
"$run" reg delete "$chave" /v TotalRespostas /f >/dev/null
"$run" reg delete "$chave" /v TotalRespostasCertas /f >/dev/null
jogar
wait_for_question segunda
opcao1
watch_for_verdict segunda
ok
await_watch
sair
wait_for_exit segunda
respostas=$(valor TotalRespostas)
[[ $respostas == "REG_DWORD 0x2" ]] || { echo "second run stored TotalRespostas '$respostas', not 2: the first run's total was not read back" >&2; exit 1; }
echo "segunda: stored $respostas answers, $(valor TotalRespostasCertas) right"

# Third run: told to close from outside (taskkill without /f, as ending the task does), the
# program closes its window, and the run's answer is stored all the same.
arrancar taskkill
jogar
wait_for_question taskkill
opcao1
watch_for_verdict taskkill
ok
await_watch
wait_for_verdict_end taskkill
"$run" taskkill /im morvik-vexilaris.exe >/dev/null
wait_for_exit taskkill
respostas=$(valor TotalRespostas)
[[ $respostas == "REG_DWORD 0x3" ]] || { echo "taskkill: stored TotalRespostas '$respostas', not 3" >&2; exit 1; }
echo "taskkill: stored $respostas answers"
