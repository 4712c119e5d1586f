# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# The game's screens, told by a pixel of each (client coordinates of the main window at a scale of
# 1), for the scripts that play it (sourced; brings x_session.sh along). $1 names the step. The
# main window's client area is at client_x, client_y of $window: 0, 0 when $window is the main
# window itself; a script that reads it inside another window (a compositor's output) sets them.
# The title screen is painted once Play shows on its blue disc; a question is on show once
# the flag's frame (Image1's, at 251, 96) is drawn in money green; the verdict panel (200, 335)
# shows green or red for a second, so it is watched for from before the click on OK.
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

client_x=0 client_y=0

wait_for_title() {
    wait_for_colour "$1: title screen" $((client_x + 550)) $((client_y + 24)) 50,124,211 >/dev/null
}
wait_for_question() {
    wait_for_colour "$1: question" $((client_x + 251)) $((client_y + 96)) 192,220,192 >/dev/null
}
watch_for_verdict() {
    watch_for_colour "$1: verdict" $((client_x + 200)) $((client_y + 335)) 0,128,0 255,0,0
}
wait_for_verdict_end() {
    wait_for_other_colour "$1: end of the verdict" $((client_x + 200)) $((client_y + 335)) 0,128,0 255,0,0
}

# A click at x, y of the main window's client area: without a window manager an X window is its
# client area. A script that reaches the window otherwise defines its own click after this.
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The main window's buttons, at their places at a scale of 1.
play() { click 562 24; }     # btJogar
list() { click 518 24; }     # btCheck
option1() { click 160 227; } # rr1 (10, 152, 300, 50) on pJogo at (0, 50)
ok() { click 587 353; }      # ntOK (547, 283, 80, 40) on pJogo
quit() { click 607 24; }     # btSair

# Whether the store file of $XDG_CONFIG_HOME holds $2 answers, and right answers no more than
# those: says so, or what it holds instead for the step $1, and returns 1.
stored_totals_are() {
    local conf="$XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf" answers right
    [[ -f $conf ]] || { echo "$1: no store file" >&2; return 1; }
    answers=$(sed -n 's/^TotalRespostas=//p' "$conf")
    right=$(sed -n 's/^TotalRespostasCertas=//p' "$conf")
    if [[ $answers != "$2" || ! $right =~ ^[0-9]+$ || $right -gt $answers ]]; then
        echo "$1: stored $answers answers, $right right; expected $2 answers" >&2
        cat "$conf" >&2
        return 1
    fi
    echo "$1: $answers answers stored, $right right"
}
