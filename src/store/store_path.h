// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <fcntl.h>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace mv {

// A file descriptor, closed when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : fd_(fd) {}
    UniqueFd(UniqueFd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~UniqueFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

// Removes a name from a folder: a file, a link, or an empty folder.
inline void removeEntry(const UniqueFd &folder, const QByteArray &name) {
    if (::unlinkat(folder.get(), name.constData(), 0) != 0)
        ::unlinkat(folder.get(), name.constData(), AT_REMOVEDIR);
}

// Where the store file is: the folder that holds it, open, and its name
// there, once the file's own symbolic links are followed. Everything the
// store does to the file goes through this folder, wherever its path leads
// meanwhile.
struct StorePlace {
    UniqueFd folder; // opened O_PATH: reaching into it needs no right to list it
    QByteArray name; // one path component
    QByteArray path; // for messages
    uid_t owner = 0; // the folder's owner, who owns the store
    gid_t group = 0; // the folder's group, for a file root makes for the owner
};

// Where the store file lives on Linux and other POSIX systems:
// $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf, or under ~/.config when
// that variable is unset, empty or relative.
namespace storePath {

// The file as the configuration names it, no link followed.
QString filePath();

// The store's place now. The folders of filePath() are made first, private
// to the user, when `makeFolders` is true. The folders on the way are
// followed as the system follows them (links, ".."); the file's own links are
// followed here, and as root only those of root or of the owner of the folder
// they lead into, so that no user's link can steer root into a file of
// another's. Nothing, with the cause logged, when the place cannot be
// reached.
std::optional<StorePlace> locate(bool makeFolders);

} // namespace storePath

} // namespace mv
