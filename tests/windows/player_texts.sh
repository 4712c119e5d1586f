#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# What a Windows player reads is European Portuguese: the texts of the installer and of the
# uninstaller it carries (read out of the built installer), the zip's LEIA-ME.txt and the notes
# this project writes in licencas/ (the licence texts there are published in English). Fails on a
# Brazilian form, a spelling from before the 1990 agreement, or a text of NSIS's English
# language files that stood in for a missing Portuguese one.
#
#   player_texts.sh SETUP.exe ZIP
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"

setup=$1 zip=$2
make_work_folder
export LC_ALL=C.UTF-8
errors=0
fail() { echo "$*" >&2; errors=$((errors + 1)); }

python3 "$(dirname "$0")/nsis_strings.py" "$setup" >"$work/installer.txt"
unzip -q "$zip" -d "$work/zip"
top=$(find "$work/zip" -mindepth 1 -maxdepth 1 -type d -print -quit)
# The reading found the installer's texts: its licence page shows LEIA-ME.txt.
first_line=$(head -n 1 "$top/LEIA-ME.txt" | tr -d '\r' | sed 's/^\xef\xbb\xbf//')
grep -Fq -- "$first_line" <(tr -d '\r' <"$work/installer.txt") ||
    fail "the installer's texts do not hold LEIA-ME.txt's first line, '$first_line'"
(($(sed -n '/^== uninstaller ==$/,$p' "$work/installer.txt" | wc -l) > 20)) ||
    fail "the uninstaller's texts were not found in $setup"

# Brazilian forms: the gerunds of an installer's steps ("Instalando", where Portugal says
# "A instalar"), words Portugal does not use; then spellings the 1990 agreement dropped.
forms='(*UCP)\b(Instalando|Desinstalando|Extraindo|Concluindo|Criando|Apagando|Removendo|Executando|Renomeando|Registrando|Copiando|sendo (des)?instalad[oa])\b'
forms+='|\b(arquivos?|desempacot\w*|você|usuários?|registro|tela|aplicativos?|salvar|baixar|Bem vind[oa]s?)\b'
forms+='|\b(actualiz\w*|selecç\w*|seleccion\w*|acç(ão|ões)|direcç\w*|colecç\w*|óptim[oa]s?)\b'
# Our own notes in licencas: the files that are no published licence text.
notes=("$top/LEIA-ME.txt")
for f in "$top"/licencas/*.txt; do
    case $(basename "$f") in GPL-*.txt | LGPL-*.txt) ;; *) notes+=("$f") ;; esac
done
while IFS= read -r hit; do
    fail "Brazilian or pre-1990 form: $hit"
done < <(grep -n -i -o -P -- "$forms" "$work/installer.txt" "${notes[@]}" | sed "s|^$work/||")

# An English text of NSIS (Modern UI's pages, the installer's own lines) in the installer: the
# plain start of each of its strings, of eight characters or more.
languages=$(makensis -HDRINFO | tr ',' '\n' | sed -n 's/^.*NSISDIR=//p')/Contrib/Language\ files
{
    tr -d '\r' <"$languages/English.nsh" | sed -n 's/^ *\${LangFileString} [A-Z_]* "\(.*\)" *$/\1/p'
    grep -v '^#' "$languages/English.nlf" | tr -d '\r"'
} | sed 's/[$\\].*//' | awk 'length >= 8' | sort -u >"$work/english.txt"
(($(wc -l <"$work/english.txt") > 50)) || fail "NSIS's English texts were not found in $languages"
while IFS= read -r hit; do
    fail "English text of NSIS in the installer: $hit"
done < <(grep -n -F -f "$work/english.txt" "$work/installer.txt")

((errors == 0)) || exit 1
echo "installer, uninstaller, LEIA-ME.txt and ${#notes[@]} notes: European Portuguese"
