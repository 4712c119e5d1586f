#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the licence texts and notices of everything the Windows program ships into FOLDER
# (LEIA-ME.txt names each one): the program's GPL, Qt's LGPL and the GPL texts it names, the
# third-party code inside Qt, the GCC and MinGW-w64 runtimes, the Tahoma face and the flags.
# The texts come from the project, from Qt's source and from the Debian packages that built the
# program; a text that cannot be found stops the script. What the project says itself is in
# European Portuguese, as everything a player reads; licences and notices stay as published.
#
#   windows_licences.sh FOLDER QT_SOURCE
set -euo pipefail

out=$1 qt_source=$2
project=$(cd "$(dirname "$0")/.." && pwd)
common=/usr/share/common-licenses
gcc_copyright=/usr/share/doc/gcc-mingw-w64-base/copyright
mingw_copyright=/usr/share/doc/mingw-w64-common/copyright

need() {
    local f
    for f; do [[ -s $f ]] || { echo "windows_licences: $f is missing" >&2; exit 1; }; done
}
need "$project/LICENSE" "$common/GPL-2" "$common/LGPL-3" "$common/LGPL-2.1" \
    "$gcc_copyright" "$mingw_copyright" "$qt_source/LICENSES/LGPL-3.0-only.txt"

mkdir -p "$out"
cp "$project/LICENSE" "$out/GPL-3.0.txt"
cp "$common/GPL-2" "$out/GPL-2.0.txt"
cp "$common/LGPL-3" "$out/LGPL-3.0.txt"
cp "$common/LGPL-2.1" "$out/LGPL-2.1.txt"

python3 "$project/tools/qt_notices.py" "$qt_source" \
    "$project/packaging/windows/qt-third-party.txt" "$out/Qt-third-party.txt"
cat >>"$out/Qt-third-party.txt" <<'NOTE'


== Os ficheiros de cabeçalho de mesas digitalizadoras do Wine ==

O plugin da plataforma Windows é compilado com os ficheiros wintab.h e pktdef.h do pacote
libwine-dev da Debian, que o código-fonte do Qt da Debian não inclui. São ficheiros de
cabeçalho do Wine, sob a GNU LGPL versão 2.1 ou posterior (LGPL-2.1.txt); o script
tools/build_qt_windows.sh, no ficheiro do código-fonte do Qt, mostra como são usados.


== A base de dados de tipos MIME ==

O Qt Core traz uma cópia da base de dados partilhada de tipos MIME da freedesktop.org
(src/corelib/mimetypes/mime/packages/freedesktop.org.xml no código-fonte do Qt), distribuída
com o Qt sob a licença do Qt.
NOTE

# libstdc++-6.dll and libgcc_s_seh-1.dll: GPL-3 with the GCC Runtime Library Exception, whose
# text Debian keeps in the copyright file of the compiler.
copyright=$(sed -n '/^GCC is Copyright/,/Free Software Foundation, Inc\./p' "$gcc_copyright")
exception=$(sed -n '/^GCC RUNTIME LIBRARY EXCEPTION$/,/^requirements of the license of GCC\.$/p' "$gcc_copyright")
[[ $exception == *"No Weakening of GCC Copyleft"* && -n $copyright ]] || {
    echo "windows_licences: no GCC Runtime Library Exception in $gcc_copyright" >&2
    exit 1
}
{
    echo "As bibliotecas de execução do GCC: libstdc++-6.dll e libgcc_s_seh-1.dll"
    echo
    echo "Estas DLL fazem parte do GCC, a GNU Compiler Collection, tal como o pacote"
    echo "gcc-mingw-w64-x86-64-posix-runtime da Debian as distribui. São software livre sob a"
    echo "GNU General Public License versão 3 ou posterior (GPL-3.0.txt) com a versão 3.1 da GCC"
    echo "Runtime Library Exception, que se segue tal como foi publicada. O seu código-fonte é o"
    echo "pacote de código-fonte gcc-mingw-w64 da Debian."
    echo
    echo "$copyright"
    echo
    echo
    echo "$exception"
} >"$out/GCC-runtime.txt"

# libwinpthread-1.dll, and the MinGW-w64 start-up code linked into every .exe and .dll.
{
    echo "As bibliotecas de execução do MinGW-w64: libwinpthread-1.dll e o código de arranque de"
    echo "cada ficheiro de programa"
    echo
    echo "libwinpthread-1.dll é o winpthreads do projeto MinGW-w64 (Copyright 2011-2016"
    echo "mingw-w64 project), sob a licença MIT (expat); o seu ficheiro de cabeçalho pthread.h"
    echo "está sob a licença BSD de 3 cláusulas da Lockless Inc. O código de arranque da"
    echo "biblioteca de C que as ferramentas MinGW-w64 juntam a morvik-vexilaris.exe e a cada DLL"
    echo "é do mesmo projeto. Segue-se o ficheiro de copyright do mingw-w64 da Debian, tal como foi"
    echo "publicado, que nomeia cada parte e a sua licença. O código-fonte é o pacote de"
    echo "código-fonte mingw-w64 da Debian."
    echo
    echo
    cat "$mingw_copyright"
} >"$out/MinGW-w64-runtime.txt"

cat >"$out/Tahoma.txt" <<'TAHOMA'
O tipo de letra Tahoma incluído em morvik-vexilaris.exe

O programa escreve os seus textos com o tipo de letra Tahoma do projeto Wine, de métricas
iguais às da Tahoma, tal como o pacote fonts-wine da Debian o distribui (tahoma.ttf), copiado
sem alterações para os recursos do programa.

Copyright (c) 2004 Larry Snyder, Based on Bitstream Vera Sans Copyright (c) 2003 by Bitstream,
Inc. Font renamed in accordance with former's license.
Copyright 1993-2022 Wine project authors

Este tipo de letra é software livre: podes redistribuí-lo e/ou modificá-lo nos termos da GNU
Lesser General Public License, tal como publicada pela Free Software Foundation, versão 2.1 ou
(à tua escolha) qualquer versão posterior (LGPL-2.1.txt).

O seu código-fonte é fonts/tahoma.sfd do pacote de código-fonte wine da Debian. O programa
pode ser compilado com outro tahoma.ttf no seu lugar: ver MORVIK_TAHOMA_DIR no código-fonte do
programa.
TAHOMA

cat >"$out/Flags.txt" <<'FLAGS'
As imagens das bandeiras

As bandeiras são geradas a partir das bandeiras em SVG do svg-country-flags 1.2.10, de Hampus
Nilsson, publicadas no domínio público. As bandeiras atuais do Quirguistão e da Síria foram
desenhadas por este projeto a partir da sua construção oficial. As bandeiras nacionais são do
domínio público, e estes desenhos e imagens também.
FLAGS

# Notepad on older Windows shows a text as one line unless its lines end in CR LF, and reads
# it as UTF-8 only after a byte order mark, as LEIA-ME.txt has.
for f in "$out"/*.txt; do
    sed -i '1s/^\xef\xbb\xbf//; s/\r$//; s/$/\r/; 1s/^/\xef\xbb\xbf/' "$f"
done
