// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_path.h"

#include "app_names.h"
#include "store_log.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes a folder and those above it, component by component as the path is
// written: a link followed by ".." leads where the system says, not where the
// text suggests.
bool makeFolders(const QByteArray &path) {
    for (qsizetype slash = path.indexOf('/', 1); slash >= 0; slash = path.indexOf('/', slash + 1)) {
        if (::mkdir(path.left(slash).constData(), 0777) != 0 && errno != EEXIST)
            break;
    }
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return false;
    errno = S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    return errno == 0;
}

} // namespace

QString filePath() {
    return configHome() + u'/' + OrganizationName + u'/' + ApplicationName +
           QStringLiteral(".conf");
}

QByteArray resolvedFile(bool makeFolder) {
    const QByteArray raw = QFile::encodeName(filePath());
    const QByteArray folder = folderOf(raw);
    if (makeFolder && !makeFolders(folder)) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot make the folder %s: %s", folder.constData(),
                  std::strerror(lastError));
        return QByteArray();
    }
    char resolved[PATH_MAX];
    if (!::realpath(folder.constData(), resolved))
        return QByteArray();
    return QByteArray(resolved) + raw.mid(folder.size());
}

QByteArray folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
}

QByteArray followLinks(QByteArray path) {
    for (int links = 0; links < 40; ++links) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(st.st_size > 0 ? st.st_size + 1 : 4096, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), target.size());
        if (n < 0 || n >= target.size())
            return path; // changed meanwhile: opening it tells what it is
        target.truncate(n);
        path = target.startsWith('/') ? target : folderOf(path) + '/' + target;
    }
    qCWarning(storeLog, "the links of %s go round in a loop", path.constData());
    return QByteArray();
}

} // namespace mv::storePath
