// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_path.h"

#include "app_names.h"
#include "totals_store.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <vector>

namespace mv::storePath {

namespace {

QString homeFolder() {
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (home.startsWith(QLatin1Char('/')))
        return home;
    passwd entry{};
    passwd *foundEntry = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &foundEntry) == 0 && foundEntry &&
        foundEntry->pw_dir[0] == '/')
        return QFile::decodeName(foundEntry->pw_dir);
    return QDir::rootPath();
}

// The base folder of the user's configuration. A relative or empty
// XDG_CONFIG_HOME is not a base folder, so it is ignored: the totals never
// depend on where the program was started.
QString configHome() {
    const QString xdg = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (xdg.startsWith(QLatin1Char('/')))
        return xdg;
    return homeFolder() + QStringLiteral("/.config");
}

// Makes the missing folders of a path, component by component as it is
// written, private to the user as configuration folders are: a link followed
// by ".." leads where the system says, not where the text suggests.
void makeFolders(const QByteArray &path) {
    for (qsizetype slash = path.indexOf('/', 1); slash >= 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    ::mkdir(path.constData(), 0700);
}

void logFailure(const char *what, const QByteArray &path) {
    const int lastError = errno; // logging may change it
    qCWarning(storeLog, "%s %s: %s", what, path.constData(), std::strerror(lastError));
}

} // namespace

QString filePath() {
    return configHome() + u'/' + OrganizationName + u'/' + ApplicationName +
           QStringLiteral(".conf");
}

std::optional<StorePlace> locate(bool makeFolders) {
    StorePlace place;
    place.path = QFile::encodeName(filePath());
    const qsizetype slash = place.path.lastIndexOf('/');
    const QByteArray folder = place.path.left(slash);
    if (makeFolders)
        storePath::makeFolders(folder);
    place.folder = UniqueFd(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!place.folder) {
        logFailure("cannot open the folder", folder);
        return std::nullopt;
    }
    place.name = place.path.mid(slash + 1);

    std::vector<uid_t> linkOwners;
    struct stat st {};
    while (::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISLNK(st.st_mode)) {
        if (linkOwners.size() == 40) {
            qCWarning(storeLog, "the links of %s go round in a loop", place.path.constData());
            return std::nullopt;
        }
        linkOwners.push_back(st.st_uid);
        char target[PATH_MAX];
        const ssize_t n =
            ::readlinkat(place.folder.get(), place.name.constData(), target, sizeof target);
        if (n <= 0 || n == sizeof target)
            break; // changed meanwhile: opening the file without following it tells what it is
        const QByteArray link(target, n);
        const qsizetype end = link.lastIndexOf('/');
        if (end >= 0) {
            const QByteArray next = end == 0 ? QByteArray("/") : link.left(end);
            // Relative to the link's own folder; an absolute path ignores it.
            UniqueFd nextFolder(
                ::openat(place.folder.get(), next.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (!nextFolder) {
                logFailure("cannot open the folder", next);
                return std::nullopt;
            }
            place.folder = std::move(nextFolder);
        }
        place.path =
            link.startsWith('/') ? link : place.path.left(place.path.lastIndexOf('/') + 1) + link;
        place.name = link.mid(end + 1);
        if (place.name.isEmpty() || place.name == "." || place.name == "..") {
            qCWarning(storeLog, "%s leads to a folder, not a file", place.path.constData());
            return std::nullopt;
        }
    }

    if (::fstat(place.folder.get(), &st) != 0) {
        logFailure("cannot read the folder of", place.path);
        return std::nullopt;
    }
    place.owner = st.st_uid;
    place.group = st.st_gid;
    for (const uid_t owner : linkOwners) {
        if (::geteuid() == 0 && owner != 0 && owner != place.owner) {
            qCWarning(storeLog,
                      "%s is reached through a link of user %u into a folder of user %u, which "
                      "root does not follow",
                      place.path.constData(), unsigned(owner), unsigned(place.owner));
            return std::nullopt;
        }
    }
    return place;
}

} // namespace mv::storePath
