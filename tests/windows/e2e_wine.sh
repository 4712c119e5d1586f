#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the Windows program, unpacked from its zip, under Wine in a private X server (no window
# manager) and in a Wine prefix of its own, and checks what it shows and what it stores in the
# registry.
#
#   e2e_wine.sh PROGRAM.zip WINEPREFIX
#
# Nothing but the zip's own files is on the program's DLL search path, so a DLL missing from the
# zip fails the test. The times from start to window are printed. With MV_SCREENSHOT_DIR set, the
# title screen and the verdict are saved there as windows-title.png and windows-verdict.png.
set -euo pipefail
source "$(dirname "$0")/../script_lib.sh"

zip=$1
export MV_WINEPREFIX=$2 MV_WINE_GRAPHICS=x11
unset MV_WINDOWS_QT QT_QPA_PLATFORM
run=$(cd "$(dirname "$0")/../.." && pwd)/tools/wine-run.sh
for ferramenta in Xvfb xdotool import convert unzip; do
    command -v "$ferramenta" >/dev/null || { echo "$ferramenta is missing (tools/install-deps.sh windows)" >&2; exit 1; }
done

make_work_folder

unzip -q "$zip" -d "$trabalho/zip"
programa=$(find "$trabalho/zip" -name 'morvik-vexilaris.exe' -print -quit)
[[ -n $programa ]] || { echo "no morvik-vexilaris.exe in $zip" >&2; exit 1; }

start_xvfb "$trabalho"

chave='HKCU\Software\Morvik\Morvik Vexilaris2'
# The prefix is made before any timing, and the key of an earlier run goes.
"$run" reg delete "$chave" /f >/dev/null 2>&1 || true

# Prints a value of the key as "TYPE DATA", or nothing when it is missing.
valor() {
    "$run" reg query "$chave" /v "$1" 2>/dev/null | tr -d '\r' |
        awk -v nome="$1" 'tolower($1) == tolower(nome) { print $2, $3 }'
}

janela=""
arrancar() {
    local inicio=$EPOCHREALTIME
    "$run" "$programa" >"$trabalho/$1.log" 2>&1 &
    app_pid=$!
    # Polled often, not with --sync (every half second), so the time printed is close.
    janela=""
    for _ in $(seq 2400); do
        janela=$(xdotool search --onlyvisible --name '^Morvik Vexilaris$' 2>/dev/null | head -n 1) || true
        [[ -n $janela ]] && break
        sleep 0.05
    done
    [[ -n $janela ]] || { echo "$1: no main window" >&2; cat "$trabalho/$1.log" >&2; exit 1; }
    awk -v a="$inicio" -v b="$EPOCHREALTIME" -v n="$1" 'BEGIN { printf "%s: window after %.2f s\n", n, b - a }'
    local tamanho
    tamanho=$(xdotool getwindowgeometry "$janela" | sed -n 's/^ *Geometry: //p')
    [[ $tamanho == 646x408 ]] || { echo "$1: the window is $tamanho, not 646x408" >&2; exit 1; }
}

# Client coordinates: without a window manager Wine's X window is the client area.
clicar() { xdotool mousemove --window "$janela" "$1" "$2" click 1; }
jogar() { clicar 562 24; }   # btJogar
opcao1() { clicar 160 227; } # rr1 (10, 152, 300, 50) on pJogo at (0, 50)
ok() { clicar 587 353; }     # ntOK (547, 283, 80, 40) on pJogo
sair() { clicar 607 24; }    # btSair

# The colour of a pixel of the window, as r,g,b.
captura() { import -window "$janela" "$trabalho/$1.png"; }
pixel() {
    convert "$trabalho/$1.png" -format "%[fx:int(255*p{$2,$3}.r)],%[fx:int(255*p{$2,$3}.g)],%[fx:int(255*p{$2,$3}.b)]" info:
}
# How many colours the flag's place (Image1 at 253, 48 on pJogo, 120 x 80) shows.
cores_da_bandeira() {
    convert "$trabalho/$1.png" -crop 120x80+253+98 +repage -format '%k' info:
}

guardar() {
    if [[ -n ${MV_SCREENSHOT_DIR:-} ]]; then cp "$trabalho/$1.png" "$MV_SCREENSHOT_DIR/windows-$2.png"; fi
}

# First run: Play shows a framed flag, an answer and OK a verdict, Exit stores the totals.
arrancar primeira
sleep 1
captura titulo
guardar titulo title
jogar
sleep 1
captura pergunta
moldura=$(pixel pergunta 251 96)
[[ $moldura == 192,220,192 ]] || { echo "the flag's frame is $moldura, not money green" >&2; exit 1; }
(($(cores_da_bandeira pergunta) > 1)) || { echo "no flag shows in its frame" >&2; exit 1; }
opcao1
ok
sleep 0.4
captura veredicto
guardar veredicto verdict
veredicto=$(pixel veredicto 200 335)
[[ $veredicto == 0,128,0 || $veredicto == 255,0,0 ]] || { echo "no verdict: $veredicto at the verdict panel" >&2; exit 1; }
sleep 1.2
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
sleep 1
"$run" reg delete "$chave" /v TotalRespostas /f >/dev/null
"$run" reg delete "$chave" /v TotalRespostasCertas /f >/dev/null
jogar
opcao1
ok
sleep 1.5
sair
wait_for_exit segunda
respostas=$(valor TotalRespostas)
[[ $respostas == "REG_DWORD 0x2" ]] || { echo "second run stored TotalRespostas '$respostas', not 2: the first run's total was not read back" >&2; exit 1; }
echo "segunda: stored $respostas answers, $(valor TotalRespostasCertas) right"

# Third run: told to close from outside (taskkill without /f, as ending the task does), the
# program closes its window, and the run's answer is stored all the same.
arrancar taskkill
sleep 1
jogar
opcao1
ok
sleep 1.5
"$run" taskkill /im morvik-vexilaris.exe >/dev/null
wait_for_exit taskkill
respostas=$(valor TotalRespostas)
[[ $respostas == "REG_DWORD 0x3" ]] || { echo "taskkill: stored TotalRespostas '$respostas', not 3" >&2; exit 1; }
echo "taskkill: stored $respostas answers"
