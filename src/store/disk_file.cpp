// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "disk_file.h"

#include "store_log.h"
#include "store_path.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace mv {

namespace {

const int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

// Reads an open file whole; false on any error, or when the file is larger
// than a store file can sanely be.
bool readAll(int fd, const QByteArray &path, QByteArray &bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        qCWarning(storeLog, "%s is not a regular file", path.constData());
        return false;
    }
    if (st.st_size > DiskFile::MaxBytes) {
        qCWarning(storeLog, "%s holds %lld bytes, more than the %lld a store file may",
                  path.constData(), static_cast<long long>(st.st_size),
                  static_cast<long long>(DiskFile::MaxBytes));
        return false;
    }
    bytes.clear();
    bytes.reserve(st.st_size);
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int lastError = errno; // logging may change it
            qCWarning(storeLog, "cannot read %s: %s", path.constData(), std::strerror(lastError));
            return false;
        }
        if (bytes.size() + n > DiskFile::MaxBytes) {
            qCWarning(storeLog, "%s grew past %lld bytes while it was read", path.constData(),
                      static_cast<long long>(DiskFile::MaxBytes));
            return false;
        }
        bytes.append(block, n);
    }
}

// The extended attributes of an open file, its access list among them.
bool readAttributes(int fd, const QByteArray &path, std::vector<DiskFile::Attribute> &attributes) {
    attributes.clear();
    const ssize_t listSize = ::flistxattr(fd, nullptr, 0);
    if (listSize < 0)
        return errno == ENOTSUP; // a file system without them has none to keep
    QByteArray names(listSize, '\0');
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got < 0) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot list the attributes of %s: %s", path.constData(),
                  std::strerror(lastError));
        return false;
    }
    for (const QByteArray &name : names.left(got).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        QByteArray value(size > 0 ? size : 0, '\0');
        if (size < 0 || ::fgetxattr(fd, name.constData(), value.data(), value.size()) != size) {
            const int lastError = errno; // logging may change it
            qCWarning(storeLog, "cannot read the attribute %s of %s: %s", name.constData(),
                      path.constData(), std::strerror(lastError));
            return false;
        }
        attributes.push_back({name, value});
    }
    return true;
}

bool writeAll(int fd, const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// New files beside the store are made only under the writers' lock, so any
// found while holding it were left by a writer that was killed.
QByteArray newFileName(const QByteArray &destination) {
    static std::atomic<unsigned> counter{0};
    return destination + '.' + QByteArray::number(::getpid()) + '.' +
           QByteArray::number(++counter) + ".tmp";
}

void removeLeftovers(const QByteArray &destination) {
    const QString path = QFile::decodeName(destination);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QDir folder(path.left(slash));
    const QString name = path.mid(slash + 1);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral("\\.[0-9]+\\.[0-9]+\\.tmp(\\..*)?")));
    const QStringList candidates =
        folder.entryList({name + QStringLiteral(".*.tmp*")}, QDir::Files | QDir::Hidden);
    for (const QString &found : candidates) {
        if (leftover.match(found).hasMatch())
            folder.remove(found);
    }
}

// Gives the new file the old one's owner, group and permission bits, as far
// as this user may: root may give it away, anyone may keep a group they belong
// to. A group that cannot be kept loses its rights rather than hand them to
// another group.
bool keepOwner(int fd, const DiskFile &owner) {
    unsigned mode = owner.mode;
    if (owner.user != ::geteuid() || owner.group != ::getegid()) {
        if (::fchown(fd, owner.user, owner.group) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), owner.group) != 0)
            mode &= ~070u;
    }
    return ::fchmod(fd, mode) == 0;
}

// Gives the new file the old one's extended attributes, after its mode: an
// access list then sets the group bits to its mask again, as they were. One
// that cannot be carried over keeps the old file in place.
bool keepAttributes(int fd, const QByteArray &path,
                    const std::vector<DiskFile::Attribute> &attributes) {
    for (const auto &[name, value] : attributes) {
        if (::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0) {
            const int lastError = errno; // logging may change it
            qCWarning(storeLog, "cannot carry the attribute %s of %s over: %s", name.constData(),
                      path.constData(), std::strerror(lastError));
            return false;
        }
    }
    return true;
}

} // namespace

bool DiskFile::read(const QByteArray &filePath, bool create) {
    path = filePath;
    int fd = ::open(path.constData(), O_RDONLY | OpenFlags);
    if (fd < 0 && errno == ENOENT && create) {
        fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | OpenFlags, 0666);
        if (fd >= 0) {
            ::close(fd);
            exists = true;
            bytes.clear();
            return true;
        }
        fd = ::open(path.constData(), O_RDONLY | OpenFlags);
    }
    const int lastError = errno;
    exists = fd >= 0 || lastError != ENOENT;
    if (fd < 0) {
        if (exists)
            qCWarning(storeLog, "cannot open %s: %s", path.constData(), std::strerror(lastError));
        return false;
    }
    const bool whole = readAll(fd, path, bytes);
    ::close(fd);
    return whole;
}

bool DiskFile::readToReplace(const QByteArray &filePath) {
    path = filePath;
    // Opened for writing too, so a file this user may not write is refused
    // now, before anything is made.
    const int fd = ::open(path.constData(), O_RDWR | OpenFlags);
    exists = fd >= 0 || errno != ENOENT;
    bytes.clear();
    if (!exists)
        return true;
    if (fd < 0) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot open %s to write it: %s", path.constData(),
                  std::strerror(lastError));
        return false;
    }
    struct stat st {};
    const bool whole =
        readAll(fd, path, bytes) && ::fstat(fd, &st) == 0 && readAttributes(fd, path, attributes);
    ::close(fd);
    mode = st.st_mode & 07777u;
    user = st.st_uid;
    group = st.st_gid;
    return whole;
}

bool DiskFile::replace(const QByteArray &newBytes) const {
    removeLeftovers(path);
    const QByteArray tempPath = newFileName(path);
    // A new file gets the permissions the user's umask gives; a rewrite those
    // of the file it replaces, set below whatever the umask.
    const int fd =
        ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | OpenFlags,
               exists ? 0600 : 0666);
    if (fd < 0) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot make %s: %s", tempPath.constData(), std::strerror(lastError));
        return false;
    }
    bool ok = writeAll(fd, newBytes);
    if (ok && exists)
        ok = keepOwner(fd, *this) && keepAttributes(fd, path, attributes);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.constData(), path.constData()) == 0;
    if (!ok) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot replace %s: %s", path.constData(), std::strerror(lastError));
        ::unlink(tempPath.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const int folder =
        ::open(storePath::folderOf(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace mv
