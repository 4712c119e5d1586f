// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/xattr.h>

namespace mv {

namespace {

const int OpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

using Attributes = QMap<QByteArray, QByteArray>;

std::optional<QByteArray> readAll(int fd, const struct stat &st, const QByteArray &path) {
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFile::DontCloseHandle)) {
        logFailure("cannot read", path);
        return std::nullopt;
    }
    // No more than the limit is ever read, however large the file says it is, and no more
    // memory is taken than the file holds; the rest of a file that grew meanwhile is read after.
    QByteArray bytes = file.read(std::min<qint64>(st.st_size, StoreFile::MaxBytes) + 1);
    if (bytes.size() > st.st_size && bytes.size() <= StoreFile::MaxBytes)
        bytes += file.read(StoreFile::MaxBytes + 1 - bytes.size());
    if (file.error() != QFile::NoError) {
        qCWarning(storeLog, "cannot read %s: %s", path.constData(), qPrintable(file.errorString()));
        return std::nullopt;
    }
    if (bytes.size() > StoreFile::MaxBytes) {
        qCWarning(storeLog, "%s is larger than the %lld bytes a store file may hold",
                  path.constData(), static_cast<long long>(StoreFile::MaxBytes));
        return std::nullopt;
    }
    return bytes;
}

bool writeAll(int fd, const QByteArray &bytes) {
    QFile file;
    return file.open(fd, QIODevice::WriteOnly, QFile::DontCloseHandle) &&
           file.write(bytes) == bytes.size() && file.flush();
}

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

// Gives the new file, which no one else may open yet, its owner and group
// first, then exactly these extended attributes (those it got from its
// folder, such as a default access list, go), and its mode last, which with
// an access list is that list's own bits again.
bool carryOver(int fd, const struct stat &want, const Attributes &attributes,
               const QByteArray &path) {
    struct stat made {};
    if (::fstat(fd, &made) != 0 || ((made.st_uid != want.st_uid || made.st_gid != want.st_gid) &&
                                    ::fchown(fd, want.st_uid, want.st_gid) != 0))
        return logFailure("cannot keep the owner and group of", path);
    const auto got = attributeNames(fd);
    if (!got)
        return logFailure("cannot list the attributes of the new", path);
    for (const QByteArray &name : *got) {
        if (!attributes.contains(name) && ::fremovexattr(fd, name.constData()) != 0)
            return logFailure("cannot keep the attributes of", path);
    }
    for (const auto &[name, value] : attributes.asKeyValueRange()) {
        if (::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0)
            return logFailure(("cannot keep the attribute " + name + " of").constData(), path);
    }
    return ::fchmod(fd, want.st_mode & 07777) == 0 || logFailure("cannot keep the mode of", path);
}

// A write past a limit on file size (ulimit -f) fails with EFBIG like a full
// disk, instead of ending the program by a signal with its run unsaved.
void failWritesPastTheSizeLimit() {
    static const bool once = [] {
        struct sigaction now {};
        if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
            std::signal(SIGXFSZ, SIG_IGN);
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace

std::optional<StoreFile> StoreFile::open(const StorePlace &place, uid_t actingUid, bool toWrite) {
    StoreFile file;
    const QByteArray &path = place.path();
    // Opened for writing too when it is to be replaced, so a file this user
    // may not write is refused now, before anything is made.
    file.fd_ = UniqueFd(::openat(place.folder(), place.name().constData(),
                                 (toWrite ? O_RDWR : O_RDONLY) | OpenFlags));
    if (!file.fd_) {
        if (errno == ENOENT)
            return file;
        logFailure(toWrite ? "cannot open to write it" : "cannot open", path);
        return std::nullopt;
    }
    if (::fstat(file.fd_.get(), &file.st_) != 0) {
        logFailure("cannot read", path);
        return std::nullopt;
    }
    if (!S_ISREG(file.st_.st_mode)) {
        qCWarning(storeLog, "%s is not a regular file", path.constData());
        return std::nullopt;
    }
    if (file.st_.st_uid != actingUid) {
        qCWarning(storeLog, "%s belongs to user %u, not to user %u, whose totals these are",
                  path.constData(), unsigned(file.st_.st_uid), unsigned(actingUid));
        return std::nullopt;
    }
    if (toWrite && file.st_.st_nlink != 1) {
        qCWarning(storeLog, "%s has %llu names, which a new file would part", path.constData(),
                  static_cast<unsigned long long>(file.st_.st_nlink));
        return std::nullopt;
    }
    auto bytes = readAll(file.fd_.get(), file.st_, path);
    if (!bytes)
        return std::nullopt;
    file.bytes_ = std::move(*bytes);
    if (toWrite) {
        auto attributes = readAttributes(file.fd_.get());
        if (!attributes) {
            logFailure("cannot read the attributes of", path);
            return std::nullopt;
        }
        file.attributes_ = std::move(*attributes);
    }
    return file;
}

bool StoreFile::replace(const StoreLock &lock, const QByteArray &bytes) const {
    const StorePlace &place = lock.place();
    if (exists() && bytes == bytes_)
        return true;
    if (bytes.size() > MaxBytes) {
        qCWarning(storeLog, "%s would grow past the %lld bytes a store file may hold",
                  place.path().constData(), static_cast<long long>(MaxBytes));
        return false;
    }
    failWritesPastTheSizeLimit();
    const int folder = place.folder();
    const QByteArray newName = place.name() + ".new";
    const QByteArray newPath = place.path() + ".new";
    // What a writer killed before its rename left: only the lock's holder
    // makes one.
    ::unlinkat(folder, newName.constData(), 0);
    const UniqueFd fd(
        ::openat(folder, newName.constData(), O_WRONLY | O_CREAT | O_EXCL | OpenFlags, 0));
    if (!fd)
        return logFailure("cannot make", newPath);
    struct stat want = st_;
    if (!exists() && ::fstat(fd.get(), &want) == 0)
        want.st_mode = 0600; // a first file: its maker's, private whatever the umask
    const bool ok =
        (writeAll(fd.get(), bytes) || logFailure("cannot write", newPath)) &&
        carryOver(fd.get(), want, exists() ? attributes_ : Attributes(), place.path()) &&
        (::fsync(fd.get()) == 0 || logFailure("cannot sync", newPath)) &&
        (::renameat(folder, newName.constData(), folder, place.name().constData()) == 0 ||
         logFailure("cannot rename the new file over", place.path()));
    if (!ok) {
        ::unlinkat(folder, newName.constData(), 0);
        return false;
    }
    // The rename reaches the disk with its folder, where the folder may be read.
    const UniqueFd synced(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (synced)
        ::fsync(synced.get());
    return true;
}

} // namespace mv
