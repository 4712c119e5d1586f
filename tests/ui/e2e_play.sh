#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built program with the mouse in a private X server (no window manager) and checks
# the totals it stores, and that the files it leaves are the ones its manual page names.
#
#   e2e_play.sh /absolute/path/to/morvik-vexilaris /path/to/built/morvik-vexilaris.6
#
# X queues the clicks in order and the program handles them in order; clicks made during the
# verdict's pause must be handled after it. Steps wait for states of the window, never for a time.
set -euo pipefail
source "$(dirname "$0")/../script_lib.sh"

programa=$1
manual=$2
for ferramenta in Xvfb xdotool python3; do
    command -v "$ferramenta" >/dev/null || { echo "$ferramenta is missing (tools/install-deps.sh)" >&2; exit 1; }
done

make_work_folder

start_xvfb "$trabalho"
export XDG_RUNTIME_DIR=$trabalho/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# Under a sanitizer build: leaks of system libraries are not the program's.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan-system.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

janela=""
# Starts the program with an empty store and waits for its title screen. Five minutes is a bound
# for a program that hangs (this test runs under the sanitizers too).
arrancar() {
    export XDG_CONFIG_HOME=$trabalho/config-$1
    "$programa" >"$trabalho/$1.log" 2>&1 &
    app_pid=$!
    janela=$(timeout 300 xdotool search --sync --onlyvisible --name '^Morvik Vexilaris$' | head -n 1)
    [[ -n $janela ]] || { echo "$1: no main window" >&2; cat "$trabalho/$1.log" >&2; exit 1; }
    wait_for_title "$1"
}

# A click at x, y of the main window's client area (without a window manager the window is
# its client area).
clicar() { xdotool mousemove --window "$janela" "$1" "$2" click 1; }
jogar() { clicar 562 24; }          # btJogar
opcao1() { clicar 160 227; }        # rr1 (10, 152, 300, 50) on pJogo at (0, 50)
ok() { clicar 587 353; }            # ntOK (547, 283, 80, 40) on pJogo
sair() { clicar 607 24; }           # btSair

verificarTotais() {
    local conf="$XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf" respostas certas
    [[ -f $conf ]] || { echo "$1: no store file" >&2; exit 1; }
    respostas=$(sed -n 's/^TotalRespostas=//p' "$conf")
    certas=$(sed -n 's/^TotalRespostasCertas=//p' "$conf")
    if [[ $respostas != "$2" || ! $certas =~ ^[0-9]+$ || $certas -gt $respostas ]]; then
        echo "$1: stored $respostas answers, $certas right; expected $2 answers" >&2
        cat "$conf" >&2
        exit 1
    fi
    echo "$1: $respostas answers stored, $certas right"
}

# One question answered, then Exit once the verdict has shown.
arrancar sair
jogar; opcao1
watch_for_verdict sair
ok
await_watch
sair
wait_for_exit sair
verificarTotais sair 1

# The configuration folder holds the totals' file alone, named as the manual page names it under
# FILES.
ficheiros=$(cd "$XDG_CONFIG_HOME" && find . -type f | sed 's|^\./||' | sort)
ficheiro=$(sed -n 's|^\.I \$XDG_CONFIG_HOME/||p' "$manual")
if [[ -z $ficheiro || $ficheiros != "$ficheiro" ]]; then
    echo "the program left in its configuration folder:" >&2
    echo "$ficheiros" >&2
    echo "the manual page names: ${ficheiro:-no file}" >&2
    exit 1
fi
echo "the file is named as the manual page says: $ficheiro"

# A click made during the verdict's pause is handled after it, on the next question.
arrancar pausa
jogar; opcao1; ok; opcao1
sair
wait_for_exit pausa
verificarTotais pausa 2

# A double-click on an option is one answer: its second press counts nothing.
arrancar duplo
jogar
wait_for_question duplo
xdotool mousemove --window "$janela" 160 227 click --repeat 2 --delay 80 1
watch_for_verdict duplo
ok
await_watch
sair
wait_for_exit duplo
verificarTotais duplo 1

# Told to stop: the run's answer is stored all the same.
arrancar sigterm
jogar; opcao1
watch_for_verdict sigterm
ok
await_watch
wait_for_verdict_end sigterm
kill -TERM "$app_pid"
wait_for_exit sigterm
verificarTotais sigterm 1
