#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the licence texts and notices of everything the Windows program ships into FOLDER
# (LEIA-ME.txt names each one): the program's GPL, Qt's LGPL and the GPL texts it names, the
# third-party code inside Qt, the GCC and MinGW-w64 runtimes, the Tahoma face and the flags.
# The texts come from the project, from Qt's source and from the Debian packages that built the
# program; a text that cannot be found stops the script.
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


== Wine's tablet headers ==

The Windows platform plugin is compiled with wintab.h and pktdef.h of Debian's libwine-dev,
which Debian's Qt source leaves out. They are Wine's headers, under the GNU LGPL version 2.1 or
later (LGPL-2.1.txt); tools/build_qt_windows.sh in the Qt source archive shows how they are used.


== The MIME type database ==

Qt Core carries a built-in copy of the freedesktop.org shared MIME-info database
(src/corelib/mimetypes/mime/packages/freedesktop.org.xml in Qt's source), distributed with Qt
under Qt's licence.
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
    echo "The GCC runtime: libstdc++-6.dll and libgcc_s_seh-1.dll"
    echo
    echo "These DLLs are parts of GCC, the GNU Compiler Collection, as Debian's package"
    echo "gcc-mingw-w64-x86-64-posix-runtime ships them. They are free software under the GNU"
    echo "General Public License version 3 or later (GPL-3.0.txt) with version 3.1 of the GCC"
    echo "Runtime Library Exception, which follows. Their source is Debian's source package"
    echo "gcc-mingw-w64."
    echo
    echo "$copyright"
    echo
    echo
    echo "$exception"
} >"$out/GCC-runtime.txt"

# libwinpthread-1.dll, and the MinGW-w64 start-up code linked into every .exe and .dll.
{
    echo "The MinGW-w64 runtime: libwinpthread-1.dll and the start-up code in every program file"
    echo
    echo "libwinpthread-1.dll is winpthreads of the MinGW-w64 project (Copyright 2011-2016"
    echo "mingw-w64 project), under the MIT (expat) licence; its header pthread.h is under Lockless"
    echo "Inc.'s BSD-3-clause licence. The C runtime start-up code that the MinGW-w64 toolchain"
    echo "links into morvik-vexilaris.exe and into each DLL is of the same project. What follows"
    echo "is Debian's copyright file of mingw-w64, which names every part and its licence. The"
    echo "source is Debian's source package mingw-w64."
    echo
    echo
    cat "$mingw_copyright"
} >"$out/MinGW-w64-runtime.txt"

cat >"$out/Tahoma.txt" <<'TAHOMA'
The Tahoma face built into morvik-vexilaris.exe

The program draws its texts with the metric-compatible Tahoma face of the Wine project, as
Debian's package fonts-wine ships it (tahoma.ttf), copied unchanged into the program's resources.

Copyright (c) 2004 Larry Snyder, Based on Bitstream Vera Sans Copyright (c) 2003 by Bitstream,
Inc. Font renamed in accordance with former's license.
Copyright 1993-2022 Wine project authors

This font is free software; you can redistribute it and/or modify it under the terms of the GNU
Lesser General Public License as published by the Free Software Foundation; either version 2.1
of the License, or (at your option) any later version (LGPL-2.1.txt).

Its source is fonts/tahoma.sfd in Debian's source package wine. The program can be built with
another tahoma.ttf in its place: see MORVIK_TAHOMA_DIR in the program's source.
TAHOMA

cat >"$out/Flags.txt" <<'FLAGS'
The flag pictures

The flags are rendered from the SVG flags of svg-country-flags 1.2.10 by Hampus Nilsson,
published as public domain. Kyrgyzstan's and Syria's current flags are drawn by this project
from their official construction. National flags are in the public domain, and so are these
drawings and pictures.
FLAGS

# Notepad on older Windows shows a text as one line unless its lines end in CR LF.
for f in "$out"/*.txt; do
    sed -i 's/\r$//; s/$/\r/' "$f"
done
