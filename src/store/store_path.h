// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace mv {

// Where the store file lives on Linux and other POSIX systems:
// $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf, or under ~/.config when
// that variable is unset, empty or relative.
namespace storePath {

// The file as the configuration folder names it, unresolved.
QString filePath();

// The file with its folder resolved by the system (links and ".." followed
// as the system follows them), its folder first made when `makeFolder` is
// true; empty when the folder does not exist or cannot be made.
QByteArray resolvedFile(bool makeFolder);

// The file a path leads to once its symbolic links are followed, whether or
// not that file exists yet; empty when the links go round in a loop.
QByteArray followLinks(QByteArray path);

QByteArray folderOf(const QByteArray &path);

} // namespace storePath

} // namespace mv
