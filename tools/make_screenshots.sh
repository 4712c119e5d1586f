#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Plays the built program in a private X server on a screen scaled 2x and rewrites the pictures
# of the README: the title screen, a question, its verdict, and the flag list narrowed by "sul".
#
#   tools/make_screenshots.sh PROGRAM [OUTPUT_DIR]      OUTPUT_DIR: docs/screenshots by default
#
# The pictures come out the same on every run: the program's clock stands still (faketime), so
# it deals the same flags; the totals start from an empty store; each picture is taken once the
# window has stopped changing, the verdict while it shows. Needs: Xvfb, xdotool, ImageMagick,
# faketime (tools/install_deps.sh screenshots).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/x_session.sh"
program=$(realpath "$1")
out=$(realpath "${2:-$here/../docs/screenshots}")
for tool in Xvfb xdotool import convert faketime; do
    command -v "$tool" >/dev/null || { echo "$tool is missing (tools/install_deps.sh screenshots)" >&2; exit 1; }
done

readonly scale=2
# The program's clock, held still.
readonly clock="2026-12-12 12:00:00"
png_options=(-strip -define png:exclude-chunks=date,time,tIME)

make_work_folder
# A screen large enough for the main window at 2x.
start_xvfb 1600x1200

# The window's picture, as raw pixels (compared) and as PNG (kept).
grab() { import -window "$1" "$work/grab.png" && cp "$work/grab.png" "$2"; }

# Waits until the window $1 shows a picture different from file $2 (none: any) that stays the
# same over two grabs in a row; leaves it in $3.
settled() {
    local window=$1 before=$2 result=$3 previous="" n
    for n in $(seq 200); do
        grab "$window" "$work/now.png"
        if [[ -n $previous ]] && cmp -s <(convert "$work/now.png" rgb:-) <(convert "$previous" rgb:-) &&
            { [[ -z $before ]] || ! cmp -s <(convert "$work/now.png" rgb:-) <(convert "$before" rgb:-); }; then
            cp "$work/now.png" "$result"
            return 0
        fi
        cp "$work/now.png" "$work/previous.png"
        previous=$work/previous.png
        sleep 0.1
    done
    echo "the window did not settle" >&2
    return 1
}

# The colour of one pixel of a picture, as #RRGGBB.
colour_at() { convert "$1" -format "#%[hex:p{$2,$3}]" info: | cut -c1-7; }

# A click at logical x, y of a window.
click() { xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1; }

save() { convert "$1" "${png_options[@]}" "png24:$out/$2"; }

# One run of the program from an empty store; fails (to be run again) if the verdict's second
# went by unseen.
run_once() {
    export XDG_CONFIG_HOME=$work/config-$1
    QT_SCALE_FACTOR=$scale faketime -m -f --exclude-monotonic "$clock" "$program" \
        >"$work/program-$1.log" 2>&1 &
    app_pid=$!
    local main list
    main=$(wait_for_window '^Morvik Vexilaris$') || { cat "$work/program-$1.log" >&2; return 2; }

    settled "$main" "" "$work/title.png"

    click "$main" 518 24 # Lista
    list=$(wait_for_window '^Morvik Vexilaris \| Lista$') || return 2
    settled "$list" "" "$work/list-open.png"
    xdotool windowfocus --sync "$list" type --delay 50 sul
    # The box's caret blinks: the grid takes the focus, so the picture holds still.
    xdotool key Tab
    settled "$list" "$work/list-open.png" "$work/lista-sul.png"
    click "$list" 427 25 # Sair
    for _ in $(seq 300); do
        xdotool search --onlyvisible --name '^Morvik Vexilaris \| Lista$' >/dev/null || break
        sleep 0.1
    done

    click "$main" 562 24 # Jogar
    settled "$main" "$work/title.png" "$work/question.png"

    click "$main" 160 227 # the first name
    settled "$main" "$work/question.png" "$work/chosen.png"
    click "$main" 587 353 # OK
    # The verdict shows for a second: grab until its panel is green or red.
    local seen=""
    for _ in $(seq 50); do
        grab "$main" "$work/verdict.png"
        case $(colour_at "$work/verdict.png" $((180 * scale)) $((340 * scale))) in
        "#008000" | "#FF0000") seen=yes; break ;;
        esac
    done
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    [[ -n $seen ]] || { echo "run $1: the verdict went by unseen" >&2; return 1; }
}

status=1
for attempt in 1 2 3; do
    status=0
    run_once "$attempt" || status=$?
    [[ $status -eq 1 ]] || break
done
[[ $status -eq 0 ]] || exit 1

mkdir -p "$out"
save "$work/title.png" title@2x.png
save "$work/question.png" question@2x.png
save "$work/verdict.png" verdict@2x.png
save "$work/lista-sul.png" lista-sul@2x.png
echo "wrote $out/{title,question,verdict,lista-sul}@2x.png"
