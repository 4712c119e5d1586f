#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the licence and copyright lines (SPDX) at the top of every file of the project that lacks
# them, in each file's own comment syntax; files that have them are left as they are.
#
#   tools/spdx_headers.sh            add the lines where they are missing
#   tools/spdx_headers.sh --check    only list the files without them; fails if there are any
#
# The files are those git tracks. Pictures, the licence texts, JSON (which has no comments) and
# the fuzzers' corpus (inputs, byte for byte) carry none: LICENSE and packaging/copyright cover them.
set -euo pipefail
cd "$(dirname "$0")/.."
git rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout" >&2; exit 77; }

check_only=false
[[ ${1:-} == --check ]] && check_only=true
licence=GPL-3.0-or-later
author="2026 Morvik"

# The comment syntax of a file: c (//), hash (#), css (/* */), xml (<!-- -->), roff (.\"),
# semicolon (;), or none for files that carry no header (the Windows LEIA-ME.txt is read by players).
comment_syntax() {
    case $1 in
    LICENSE | packaging/copyright | packaging/windows/LEIA-ME.txt.in | *.json | *.png | *.ico | fuzz/corpus/*) echo none ;;
    *.cpp | *.h | *.h.in | *.rc) echo c ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | Makefile | .ci/run | .gitignore | .clang-format | \
        *.palette | *.desktop | *.supp | *.py | *.nlf | packaging/windows/qt-third-party.txt) echo hash ;;
    *.nsi | *.nsh | *.conf) echo semicolon ;;
    *.qss) echo css ;;
    *.xml | *.xml.in | *.svg | *.manifest.in | *.md) echo xml ;;
    *.[1-8] | *.[1-8].in) echo roff ;;
    *) echo unknown ;;
    esac
}

header() {
    local l="SPDX-License-Identifier: $2" c="SPDX-FileCopyrightText: $author"
    case $1 in
    c) printf '// %s\n// %s\n' "$c" "$l" ;;
    hash) printf '# %s\n# %s\n' "$c" "$l" ;;
    css) printf '/* %s\n   %s */\n' "$c" "$l" ;;
    xml) printf '<!-- %s\n     %s -->\n' "$c" "$l" ;;
    roff) printf '.\\" %s\n.\\" %s\n' "$c" "$l" ;;
    semicolon) printf '; %s\n; %s\n' "$c" "$l" ;;
    esac
}

# Writes the header into the file: after a "#!" line or an XML declaration, which must come
# first; with a blank line after it, except in XML and roff, where a blank line would show.
add_header() {
    local f=$1 kind=$2 lic=$licence new_file
    [[ $f == *.metainfo.xml* ]] && lic=CC0-1.0 # the metadata's own licence
    new_file=$(mktemp)
    {
        local first_line
        IFS= read -r first_line <"$f" || true
        if [[ $first_line == '#!'* || $first_line == '<?xml'* ]]; then
            printf '%s\n' "$first_line"
            header "$kind" "$lic"
            [[ $kind == xml || $kind == roff ]] || echo
            tail -n +2 "$f"
        else
            header "$kind" "$lic"
            [[ $kind == xml || $kind == roff ]] || echo
            cat "$f"
        fi
    } >"$new_file"
    cat "$new_file" >"$f" # in place, so the file keeps its mode
    rm -f "$new_file"
}

# In a function, read whole before it runs: the script may be one of the files it changes.
main() {
    local f kind missing=0
    while IFS= read -r f; do
        [[ -f $f ]] || continue
        kind=$(comment_syntax "$f")
        [[ $kind == none ]] && continue
        head -n 5 "$f" | grep -q 'SPDX-License-Identifier:' && continue
        if [[ $kind == unknown ]]; then
            echo "no comment syntax known for $f: add it to tools/spdx_headers.sh" >&2
            missing=1
            continue
        fi
        if $check_only; then
            echo "no SPDX lines: $f"
            missing=1
        else
            add_header "$f" "$kind"
        fi
    done < <(git ls-files)
    return $missing
}
main "$@"; exit
