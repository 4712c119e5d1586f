#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later

# Prints the one time the release files carry (the times of the files in the Debian package, the
# zip, the installer and the source archives), in seconds since 1970 (UTC), so that two builds of
# one source give the same bytes wherever and whenever they are made:
#
#   SOURCE_DATE_EPOCH, when it is set (as dpkg-buildpackage sets it);
#   in a git clone, the time of the last commit;
#   in a tree unpacked from "git archive" (the game's source archive), the time of the commit it
#     was made from, which git writes into this file (export-subst in .gitattributes);
#   in any other copy of the source, midnight (UTC) of the newest release's date in NEWS.md.
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd -P)

# shellcheck disable=SC2016 # git archive replaces this text with the commit's time
archived='$Format:%ct$'

if [[ -n ${SOURCE_DATE_EPOCH:-} ]]; then
    [[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] ||
        { echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH is not a number of seconds" >&2; exit 1; }
    echo "$SOURCE_DATE_EPOCH"
# The project's own clone, not a repository it was unpacked into.
elif [[ $(git -C "$project" rev-parse --show-toplevel 2>/dev/null) == "$project" ]]; then
    git -C "$project" log -1 --format=%ct
elif [[ $archived =~ ^[0-9]+$ ]]; then
    echo "$archived"
else
    released=$(sed -n 's/^## [^ ]* (\([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\))$/\1/p' "$project/NEWS.md" | head -n 1)
    [[ -n $released ]] || { echo "$project/NEWS.md: no release heading \"## VERSION (YYYY-MM-DD)\"" >&2; exit 1; }
    date -u -d "$released" +%s
fi
