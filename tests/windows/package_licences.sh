#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# What the zip hands out carries its licences: LEIA-ME.txt, and for each program file the
# licence texts and notices that cover it. A DLL that comes into the zip with no licence known
# here fails the test, and so does a library bundled into Qt whose notice is missing.
#
#   package_licences.sh ZIP VERSION QT_PREFIX
set -euo pipefail
source "$(dirname "$0")/../../tools/lib/x_session.sh"

zip=$1 version=$2 qt=$3
make_work_folder
unzip -q "$zip" -d "$work"
top=$(find "$work" -mindepth 1 -maxdepth 1 -type d -print -quit)
errors=0
fail() { echo "$*" >&2; errors=$((errors + 1)); }

# Each program file of the zip, by a pattern of its name, and the texts that cover it.
declare -A covered_by=(
    ['morvik-vexilaris.exe']='GPL-3.0.txt Tahoma.txt LGPL-2.1.txt Flags.txt MinGW-w64-runtime.txt'
    ['Qt6*.dll']='LGPL-3.0.txt GPL-3.0.txt GPL-2.0.txt Qt-third-party.txt MinGW-w64-runtime.txt'
    ['platforms/qwindows.dll']='LGPL-3.0.txt GPL-3.0.txt GPL-2.0.txt Qt-third-party.txt MinGW-w64-runtime.txt'
    ['libstdc++-6.dll']='GCC-runtime.txt GPL-3.0.txt'
    ['libgcc_s_seh-1.dll']='GCC-runtime.txt GPL-3.0.txt'
    ['libwinpthread-1.dll']='MinGW-w64-runtime.txt'
)
while read -r file; do
    texts=""
    for pattern in "${!covered_by[@]}"; do
        # shellcheck disable=SC2053 # the key is a pattern
        [[ $file == $pattern ]] && texts=${covered_by[$pattern]}
    done
    [[ -n $texts ]] || { fail "$file: no licence is known for it"; continue; }
    for t in $texts; do
        [[ -s $top/licencas/$t ]] || fail "$file: licencas/$t is missing or empty"
    done
done < <(cd "$top" && find . -type f \( -iname '*.exe' -o -iname '*.dll' \) -printf '%P\n')

# Each library Qt bundled into its DLLs has its notice (the libraries Qt's build installs).
declare -A notice_of=([Pcre2]='PCRE2' [ZLIB]='Data Compression Library (zlib)' [Harfbuzz]='HarfBuzz-NG'
    [Freetype]='Freetype 2' [Libpng]='LibPNG' [Libjpeg]='LibJPEG-turbo' [Md4c]='MD4C')
for lib in "$qt"/lib/libQt6Bundled*.a; do
    [[ -e $lib ]] || continue
    name=$(basename "$lib" .a)
    name=${name#libQt6Bundled}
    title=${notice_of[$name]:-}
    [[ -n $title ]] || { fail "Qt bundles $name: its notice's title is not known here"; continue; }
    grep -Fqx "== $title ==" <(tr -d '\r' <"$top/licencas/Qt-third-party.txt") ||
        fail "Qt bundles $name, and Qt-third-party.txt has no notice for it"
done

# LEIA-ME.txt: the version, the totals key, the game's and the Qt's source, how to swap the Qt DLLs.
readme=$(tr -d '\r' <"$top/LEIA-ME.txt")
for phrase in "versão $version" 'HKEY_CURRENT_USER\Software\Morvik\Morvik Vexilaris2' \
    "morvik-vexilaris-$version-win64-qt-source.tar" "morvik-vexilaris-$version-source.tar.gz" \
    'Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll' 'Qt-third-party.txt'; do
    grep -Fq -- "$phrase" <<<"$readme" || fail "LEIA-ME.txt does not say '$phrase'"
done
grep -q '@[A-Z_]*@' <<<"$readme" && fail "LEIA-ME.txt keeps a placeholder: $(grep -o '@[A-Z_]*@' <<<"$readme" | head -n 1)"

((errors == 0)) || exit 1
echo "$(cd "$top" && find . -type f | wc -l) files; every program file has its licences"
