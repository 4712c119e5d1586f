// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "unique_fd.h"

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <optional>
#include <sys/types.h>

namespace mv {

// Logs why `what` failed on `path`, with the system's reason: `error`, by
// default errno as it is at the call. Always false.
bool logFailure(const char *what, const QByteArray &path, int error = errno);

// Where the store file lives: $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf,
// or under ~/.config when that variable is unset, empty or relative. The
// names are the environment's bytes, passed on as they are.
namespace storePath {

// The base folder of the configuration.
QByteArray configHome();
// The file as the configuration names it, no link followed; for the tests
// and the messages.
QString filePath();

} // namespace storePath

// The folder that holds the store file, open, and the file's name there,
// once the file's own symbolic links are followed. Everything the store does
// to the file goes through this folder, wherever its path leads meanwhile.
class StorePlace {
public:
    // The store's place now, in a folder of the user the store acts as
    // (acting_user.h); nothing, with the cause logged, when it cannot be
    // reached, the folder is another user's, or something other than a plain
    // file stands in the file's place. The folders of the path are
    // made first, 0700, when `makeFolders` is true. The kernel follows the
    // folders on the way (links, ".."); the file's own links are followed
    // here, so that the link stays a link.
    static std::optional<StorePlace> locate(uid_t actingUid, bool makeFolders);

    int folder() const { return folder_.get(); }
    const QByteArray &name() const { return name_; }
    const QByteArray &path() const { return path_; } // for messages
    bool holdsFile() const { return holdsFile_; }    // as it was found

private:
    StorePlace() = default;
    bool followFileLinks();

    UniqueFd folder_; // opened O_PATH: reaching into it needs no right to list it
    QByteArray name_; // one path component
    QByteArray path_;
    bool holdsFile_ = false;
};

} // namespace mv
