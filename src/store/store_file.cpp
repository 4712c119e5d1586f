// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_file.h"

#include <QFile>
#include <QMap>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace mv::storeFile {

namespace {

const int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// Logs why `what` failed on `path`, with the system's reason; always false.
bool failed(const QByteArray &what, const QByteArray &path) {
    const int lastError = errno; // logging may change it
    qCWarning(storeLog, "%s %s: %s", what.constData(), path.constData(), std::strerror(lastError));
    return false;
}

std::optional<QByteArray> readAll(int fd, const QByteArray &path) {
    struct stat st {};
    QFile file;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFile::DontCloseHandle)) {
        qCWarning(storeLog, "%s is not a regular file", path.constData());
        return std::nullopt;
    }
    // No more than the limit is ever read, however large the file says it is, and no more
    // memory is taken than the file holds; the rest of a file that grew meanwhile is read after.
    QByteArray bytes = file.read(std::min<qint64>(st.st_size, MaxBytes) + 1);
    if (bytes.size() > st.st_size && bytes.size() <= MaxBytes)
        bytes += file.read(MaxBytes + 1 - bytes.size());
    if (file.error() != QFile::NoError) {
        qCWarning(storeLog, "cannot read %s: %s", path.constData(), qPrintable(file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > MaxBytes) {
        qCWarning(storeLog, "%s is larger than the %lld bytes a store file may hold",
                  path.constData(), static_cast<long long>(MaxBytes));
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(int fd, const QByteArray &bytes) {
    QFile file;
    return file.open(fd, QIODevice::WriteOnly, QFile::DontCloseHandle) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// Extended attributes by name, values as they are.
using Attributes = QMap<QByteArray, QByteArray>;

// The names of an open file's extended attributes; none on a file system
// that has none.
std::optional<QList<QByteArray>> attributeNames(int fd) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0)
        return errno == ENOTSUP ? std::optional<QList<QByteArray>>(QList<QByteArray>())
                                : std::nullopt;
    QByteArray names(size, '\0');
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got < 0)
        return std::nullopt;
    QList<QByteArray> list = names.left(got).split('\0');
    list.removeAll(QByteArray());
    return list;
}

std::optional<Attributes> readAttributes(int fd) {
    const auto names = attributeNames(fd);
    if (!names)
        return std::nullopt;
    Attributes attributes;
    for (const QByteArray &name : *names) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        QByteArray value(size > 0 ? size : 0, '\0');
        if (size < 0 || ::fgetxattr(fd, name.constData(), value.data(), value.size()) != size)
            return std::nullopt;
        attributes.insert(name, value);
    }
    return attributes;
}

// Gives the new file, which no one else may open yet, what the old one had:
// its owner and group first, then exactly its extended attributes (those the
// new file got from its folder, such as a default access list, go), and its
// mode last, which with an access list is that list's own bits again.
bool carryOver(int fd, const struct stat &old, const Attributes &attributes,
               const QByteArray &path) {
    if ((old.st_uid != ::geteuid() || old.st_gid != ::getegid()) &&
        ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return failed("cannot keep the owner and group of", path);
    const auto got = attributeNames(fd);
    if (!got)
        return failed("cannot list the attributes of the new", path);
    for (const QByteArray &name : *got) {
        if (!attributes.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return failed("cannot keep the attributes of", path);
    }
    for (const auto &[name, value] : attributes.asKeyValueRange()) {
        if (::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0)
            return failed("cannot keep the attribute " + name + " of", path);
    }
    return ::fchmod(fd, old.st_mode & 07777) == 0 || failed("cannot keep the mode of", path);
}

// Gives a file root makes to the owner of the folder it is made in, as if
// they had made it.
bool giveToOwner(int fd, const StorePlace &place) {
    return ::geteuid() != 0 || ::fchown(fd, place.owner, place.group) == 0 ||
           failed("cannot give to its owner", place.path);
}

} // namespace

std::optional<QByteArray> read(const StorePlace &place) {
    const UniqueFd fd(::openat(place.folder.get(), place.name.constData(), O_RDONLY | OpenFlags));
    if (!fd) {
        if (errno != ENOENT)
            failed("cannot open", place.path);
        return std::nullopt;
    }
    return readAll(fd.get(), place.path);
}

bool rewrite(const LockedStore &store, const Edit &edit) {
    const StorePlace &place = store.place;
    const int folder = place.folder.get();
    // Opened for writing too, so a file this user may not write is refused
    // now, before anything is made.
    const UniqueFd old(::openat(folder, place.name.constData(), O_RDWR | OpenFlags));
    if (!old && errno != ENOENT)
        return failed("cannot open to write it", place.path);
    std::optional<QByteArray> bytes;
    struct stat st {};
    std::optional<Attributes> attributes{std::in_place};
    if (old) {
        bytes = readAll(old.get(), place.path);
        if (!bytes || ::fstat(old.get(), &st) != 0)
            return false;
        if (st.st_nlink != 1) {
            qCWarning(storeLog, "%s has %llu names, which a new file would part",
                      place.path.constData(), static_cast<unsigned long long>(st.st_nlink));
            return false;
        }
        if (::geteuid() != 0 && st.st_uid != ::geteuid()) {
            qCWarning(storeLog, "%s belongs to user %u, and only they or root may write it",
                      place.path.constData(), unsigned(st.st_uid));
            return false;
        }
        attributes = readAttributes(old.get());
        if (!attributes)
            return failed("cannot read the attributes of", place.path);
    }
    const std::optional<QByteArray> newBytes = edit(bytes);
    if (!newBytes)
        return false;
    if (newBytes == bytes)
        return true;
    if (newBytes->size() > MaxBytes) {
        qCWarning(storeLog, "%s would grow past the %lld bytes a store file may hold",
                  place.path.constData(), static_cast<long long>(MaxBytes));
        return false;
    }

    // A file of this name is what a writer killed in the middle of its write
    // left: only the holder of the lock makes one.
    const QByteArray newName = place.name + ".new";
    removeEntry(place.folder, newName);
    const UniqueFd fd(::openat(folder, newName.constData(), O_WRONLY | O_CREAT | O_EXCL | OpenFlags,
                               old ? 0 : 0666));
    if (!fd)
        return failed("cannot make a new file beside", place.path);
    const bool ok =
        writeAll(fd.get(), *newBytes) &&
        (old ? carryOver(fd.get(), st, *attributes, place.path) : giveToOwner(fd.get(), place)) &&
        ::fsync(fd.get()) == 0 &&
        ::renameat(folder, newName.constData(), folder, place.name.constData()) == 0;
    if (!ok) {
        failed("cannot replace", place.path);
        ::unlinkat(folder, newName.constData(), 0);
        return false;
    }
    // The rename reaches the disk with its folder, where the folder may be read.
    const UniqueFd synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced)
        ::fsync(synced.get());
    return true;
}

} // namespace mv::storeFile
