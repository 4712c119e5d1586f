// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_path.h"

#include "app_names.h"
#include "totals_store.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>

namespace mv {

namespace {

QByteArray homeFolder() {
    const QByteArray home = qgetenv("HOME");
    if (home.startsWith('/'))
        return home;
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/";
}

// Makes the missing folders of a path, component by component as it is
// written, private to the user whatever the umask: a link followed by ".."
// leads where the system says, not where the text suggests.
void makeFolders(const QByteArray &path) {
    for (qsizetype slash = 0; slash >= 0;) {
        slash = path.indexOf('/', slash + 1);
        const QByteArray folder = slash >= 0 ? path.left(slash) : path;
        if (::mkdir(folder.constData(), 0700) != 0)
            continue;
        const UniqueFd made(
            ::open(folder.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (made)
            ::chmod(("/proc/self/fd/" + QByteArray::number(made.get())).constData(), 0700);
    }
}

QByteArray bytePath() {
    return storePath::configHome() + '/' + QFile::encodeName(OrganizationName) + '/' +
           QFile::encodeName(ApplicationName) + ".conf";
}

} // namespace

bool logFailure(const char *what, const QByteArray &path, int error) {
    qCWarning(storeLog, "%s %s: %s", what, path.constData(), std::strerror(error));
    return false;
}

QByteArray storePath::configHome() {
    // A relative or empty XDG_CONFIG_HOME is not a base folder, so it is
    // ignored: the totals never depend on where the program was started.
    const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
    if (xdg.startsWith('/'))
        return xdg;
    const QByteArray home = homeFolder();
    return home + (home.endsWith('/') ? ".config" : "/.config");
}

QString storePath::filePath() {
    return QFile::decodeName(bytePath());
}

std::optional<StorePlace> StorePlace::locate(uid_t actingUid, bool makeFolders) {
    StorePlace place;
    place.path_ = bytePath();
    const qsizetype slash = place.path_.lastIndexOf('/');
    const QByteArray folder = place.path_.left(slash);
    if (makeFolders)
        mv::makeFolders(folder);
    place.folder_ = UniqueFd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    place.name_ = place.path_.mid(slash + 1);
    if (!place.folder_) {
        logFailure("cannot open the folder", folder);
        return std::nullopt;
    }
    if (!place.followFileLinks())
        return std::nullopt;
    // A FIFO, a device or a folder in the file's place is no store, and gets
    // no lock file beside it.
    struct stat st {};
    if (::fstatat(place.folder(), place.name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        place.holdsFile_ = S_ISREG(st.st_mode);
        if (!place.holdsFile_) {
            qCWarning(storeLog, "%s is not a regular file", place.path_.constData());
            return std::nullopt;
        }
    }
    if (::fstat(place.folder(), &st) != 0) {
        logFailure("cannot read the folder of", place.path_);
        return std::nullopt;
    }
    if (st.st_uid != actingUid) {
        qCWarning(storeLog,
                  "the folder of %s belongs to user %u, not to user %u, whose totals these are",
                  place.path_.constData(), unsigned(st.st_uid), unsigned(actingUid));
        return std::nullopt;
    }
    return place;
}

// Follows the links that stand in the file's place, as the system would, to
// the folder and name of what they lead to.
bool StorePlace::followFileLinks() {
    struct stat st {};
    for (int links = 0; ::fstatat(folder(), name_.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                        S_ISLNK(st.st_mode);
         ++links) {
        char target[PATH_MAX];
        const ssize_t n = ::readlinkat(folder(), name_.constData(), target, sizeof target);
        if (n < 0) {
            logFailure("cannot read the link", path_);
            return false;
        }
        if (links == 40 || n == 0 || n == sizeof target) {
            qCWarning(storeLog, "the links of %s go round in a loop, or lead too far",
                      path_.constData());
            return false;
        }
        const QByteArray link(target, n);
        const qsizetype end = link.lastIndexOf('/');
        if (end >= 0) {
            // Relative to the link's own folder; an absolute path ignores it.
            const QByteArray next = end == 0 ? QByteArray("/") : link.left(end);
            UniqueFd nextFolder(
                ::openat(folder(), next.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!nextFolder) {
                logFailure("cannot open the folder", next);
                return false;
            }
            folder_ = std::move(nextFolder);
        }
        path_ = link.startsWith('/') ? link : path_.left(path_.lastIndexOf('/') + 1) + link;
        name_ = link.mid(end + 1);
        if (name_.isEmpty() || name_ == "." || name_ == "..") {
            qCWarning(storeLog, "%s leads to a folder, not a file", path_.constData());
            return false;
        }
    }
    return true;
}

} // namespace mv
