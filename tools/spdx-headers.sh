#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Puts the licence and copyright lines (SPDX) at the top of every file of the project that lacks
# them, in each file's own comment syntax; files that have them are left as they are.
#
#   tools/spdx-headers.sh            add the lines where they are missing
#   tools/spdx-headers.sh --check    only list the files without them; fails if there are any
#
# The files are those git tracks. Pictures, the licence texts, JSON (which has no comments) and
# the fuzzers' corpus (inputs, byte for byte) carry none: LICENSE and packaging/copyright cover them.
set -euo pipefail
cd "$(dirname "$0")/.."
git rev-parse --git-dir >/dev/null 2>&1 || { echo "not a git checkout" >&2; exit 77; }

verificar=false
[[ ${1:-} == --check ]] && verificar=true
licenca=GPL-3.0-or-later
autor="2026 Morvik"

# The comment syntax of a file: c (//), hash (#), css (/* */), xml (<!-- -->), roff (.\"),
# semicolon (;), or none for files that carry no header (the Windows LEIA-ME.txt is read by players).
sintaxe() {
    case $1 in
    LICENSE | packaging/copyright | packaging/windows/LEIA-ME.txt.in | *.json | *.png | *.ico | fuzz/corpus/*) echo none ;;
    *.cpp | *.h | *.h.in | *.rc) echo c ;;
    CMakeLists.txt | */CMakeLists.txt | *.cmake | *.sh | Makefile | .ci/run | .gitignore | .clang-format | \
        *.palette | *.desktop | *.supp | *.py | packaging/windows/qt-third-party.txt) echo hash ;;
    *.nsi) echo semicolon ;;
    *.qss) echo css ;;
    *.xml | *.xml.in | *.svg | *.manifest.in | *.md) echo xml ;;
    *.[1-8] | *.[1-8].in) echo roff ;;
    *) echo unknown ;;
    esac
}

cabecalho() {
    local l="SPDX-License-Identifier: $2" c="SPDX-FileCopyrightText: $autor"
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
acrescentar() {
    local f=$1 tipo=$2 lic=$licenca novo
    [[ $f == *.metainfo.xml* ]] && lic=CC0-1.0 # the metadata's own licence
    novo=$(mktemp)
    {
        local primeira
        IFS= read -r primeira <"$f" || true
        if [[ $primeira == '#!'* || $primeira == '<?xml'* ]]; then
            printf '%s\n' "$primeira"
            cabecalho "$tipo" "$lic"
            [[ $tipo == xml || $tipo == roff ]] || echo
            tail -n +2 "$f"
        else
            cabecalho "$tipo" "$lic"
            [[ $tipo == xml || $tipo == roff ]] || echo
            cat "$f"
        fi
    } >"$novo"
    cat "$novo" >"$f" # in place, so the file keeps its mode
    rm -f "$novo"
}

# In a function, read whole before it runs: the script may be one of the files it changes.
main() {
    local f tipo faltam=0
    while IFS= read -r f; do
        [[ -f $f ]] || continue
        tipo=$(sintaxe "$f")
        [[ $tipo == none ]] && continue
        head -n 5 "$f" | grep -q 'SPDX-License-Identifier:' && continue
        if [[ $tipo == unknown ]]; then
            echo "no comment syntax known for $f: add it to tools/spdx-headers.sh" >&2
            faltam=1
            continue
        fi
        if $verificar; then
            echo "no SPDX lines: $f"
            faltam=1
        else
            acrescentar "$f" "$tipo"
        fi
    done < <(git ls-files)
    return $faltam
}
main "$@"; exit
