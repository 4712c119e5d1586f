#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvik
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the notices of the third-party code inside the Qt DLLs the Windows program ships.

    qt_notices.py QT_SOURCE IDS_FILE OUT.txt

QT_SOURCE is the qt6-base source Qt was built from; IDS_FILE lists, one a line, the Ids of the
entries of Qt's qt_attribution.json files that the build contains ('#' starts a comment). Each
entry gets its name, version, copyright, licence and the whole text of its licence files. An Id
with no entry, or an entry whose licence file is missing, stops the script: a notice is never
left out quietly.
"""
import json
import pathlib
import sys


def entries(source):
    """Every attribution entry of the source, with the folder its file names are relative to."""
    for path in sorted(source.rglob("qt_attribution.json")):
        # Qt's files carry raw line breaks inside strings and repeat keys; the last one counts.
        data = json.loads(path.read_text(encoding="utf-8"), strict=False)
        for entry in data if isinstance(data, list) else [data]:
            yield entry, path.parent


def licence_files(entry):
    files = entry.get("LicenseFiles") or entry.get("LicenseFile") or []
    return [files] if isinstance(files, str) else files


def notice(entry, folder, source):
    lines = [f"== {entry['Name']} ==", ""]
    # The labels are the project's, in European Portuguese; the values are Qt's, as published.
    for label, key in (("Versão", "Version"), ("Página", "Homepage"),
                       ("Copyright", "Copyright"), ("Uso no Qt", "QtUsage")):
        if entry.get(key):
            value = " ".join(str(entry[key]).split())
            lines.append(f"{label}: {value}")
    licence = entry.get("LicenseId") or entry.get("License") or "ver abaixo"
    lines.append(f"Licença: {licence}")
    lines.append(f"Registo no Qt: {folder.relative_to(source)}/qt_attribution.json")
    for name in licence_files(entry):
        text_file = (folder / name).resolve()
        if not text_file.is_file():
            sys.exit(f"qt_notices: {entry['Id']}: licence file {text_file} is missing")
        lines += ["", f"--- {name} ---", "", text_file.read_text(encoding="utf-8",
                                                                 errors="replace").rstrip()]
    return "\n".join(lines)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source = pathlib.Path(sys.argv[1]).resolve()
    wanted = []
    for row in pathlib.Path(sys.argv[2]).read_text(encoding="utf-8").splitlines():
        row = row.split("#", 1)[0].strip()
        if row:
            wanted.append(row)
    found = {}
    for entry, folder in entries(source):
        found.setdefault(entry.get("Id"), (entry, folder))
    missing = [i for i in wanted if i not in found]
    if missing:
        sys.exit(f"qt_notices: no qt_attribution.json entry in {source} for: {' '.join(missing)}")
    parts = [
        "Código de terceiros dentro das bibliotecas Qt deste programa",
        "",
        "Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll e platforms/qwindows.dll contêm o código aqui",
        "listado, cada parte sob a sua licença, tal como os registos do próprio Qt",
        "(qt_attribution.json) o descrevem; os avisos e as licenças seguem-se tal como foram",
        "publicados. O próprio Qt está sob a GNU LGPL versão 3 (LGPL-3.0.txt).",
    ]
    for i in wanted:
        parts += ["", "", notice(*found[i], source)]
    pathlib.Path(sys.argv[3]).write_text("\n".join(parts) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
