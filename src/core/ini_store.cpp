// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ini_store.h"

#include "app_names.h"
#include "store_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace mv {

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
    return ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder a path names, with every link and ".." resolved by the system;
// empty when it does not exist.
QByteArray resolvedFolder(const QByteArray &path) {
    char resolved[PATH_MAX];
    if (!::realpath(path.constData(), resolved))
        return QByteArray();
    return QByteArray(resolved);
}

QByteArray folderOf(const QByteArray &path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray(slash == 0 ? "/" : ".");
}

// The file a path names once its symbolic links are followed, whether or not
// that file exists yet; empty when the links go round in a loop.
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
    return QByteArray();
}

// Reads an open file whole; false on any error, or when the file is larger
// than a store file can sanely be.
bool readAll(int fd, const QByteArray &path, QByteArray &bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        qCWarning(storeLog, "%s is not a regular file", path.constData());
        return false;
    }
    if (st.st_size > IniStore::MaxFileBytes) {
        qCWarning(storeLog, "%s holds %lld bytes, more than the %lld a store file may",
                  path.constData(), static_cast<long long>(st.st_size),
                  static_cast<long long>(IniStore::MaxFileBytes));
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
            qCWarning(storeLog, "cannot read %s: %s", path.constData(), std::strerror(errno));
            return false;
        }
        if (bytes.size() + n > IniStore::MaxFileBytes) {
            qCWarning(storeLog, "%s grew past %lld bytes while it was read", path.constData(),
                      static_cast<long long>(IniStore::MaxFileBytes));
            return false;
        }
        bytes.append(block, n);
    }
}

// The extended attributes of an open file, its access list among them.
bool readAttributes(int fd, const QByteArray &path, std::vector<IniStore::Attribute> &attributes) {
    attributes.clear();
    const ssize_t listSize = ::flistxattr(fd, nullptr, 0);
    if (listSize < 0)
        return errno == ENOTSUP; // a file system without them has none to keep
    QByteArray names(listSize, '\0');
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got < 0) {
        qCWarning(storeLog, "cannot list the attributes of %s: %s", path.constData(),
                  std::strerror(errno));
        return false;
    }
    for (const QByteArray &name : names.left(got).split('\0')) {
        if (name.isEmpty())
            continue;
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        QByteArray value(size > 0 ? size : 0, '\0');
        if (size < 0 || ::fgetxattr(fd, name.constData(), value.data(), value.size()) != size) {
            qCWarning(storeLog, "cannot read the attribute %s of %s: %s", name.constData(),
                      path.constData(), std::strerror(errno));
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

const int OpenFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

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
bool keepOwner(int fd, const IniStore::Owner &owner) {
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
                    const std::vector<IniStore::Attribute> &attributes) {
    for (const auto &[name, value] : attributes) {
        if (::fsetxattr(fd, name.constData(), value.constData(), value.size(), 0) != 0) {
            qCWarning(storeLog, "cannot carry the attribute %s of %s over: %s", name.constData(),
                      path.constData(), std::strerror(errno));
            return false;
        }
    }
    return true;
}

// A whole decimal number that fits 32 bits, signed or as the unsigned bits,
// in every form QSettings reads as an integer: a sign, leading zeros and
// blanks around it included.
std::optional<std::int32_t> int32FromText(const QString &text) {
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, 10);
    if (!ok || v < -2147483648LL || v > 4294967295LL)
        return std::nullopt;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// The size of a text value as a string stored with its terminator, two bytes
// a character: a value of at most four bytes that is not a number has the
// wrong type, a longer one cannot be read as a 32-bit integer at all.
qsizetype textValueBytes(const QString &text) {
    return (text.size() + 1) * 2;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::forCurrentUser(Access access, WaitNotice notice) {
    return std::make_unique<IniStore>(access, std::move(notice));
}

IniStore::IniStore(Access access, WaitNotice notice)
    : access_(access), notice_(std::move(notice)) {}

QString IniStore::filePath() {
    return configHome() + u'/' + OrganizationName + u'/' + ApplicationName +
           QStringLiteral(".conf");
}

bool IniStore::KeyExists(const QString &path) const {
    struct stat st {};
    return isTheKey(path) && ::stat(QFile::encodeName(filePath()).constData(), &st) == 0 &&
           S_ISREG(st.st_mode);
}

bool IniStore::OpenKey(const QString &path, bool create) {
    CloseKey();
    created_ = false;
    owner_.reset();
    attributes_.clear();
    if (!isTheKey(path))
        return false;
    // One resolved path for the folder and the file alike.
    const QByteArray raw = QFile::encodeName(filePath());
    const QByteArray rawFolder = folderOf(raw);
    if (create && !makeFolders(rawFolder)) {
        qCWarning(storeLog, "cannot make the folder %s: %s", rawFolder.constData(),
                  std::strerror(errno));
        return false;
    }
    const QByteArray folder = resolvedFolder(rawFolder);
    if (folder.isEmpty())
        return false;
    file_ = folder + raw.mid(rawFolder.size());
    const bool opened = access_ == Access::Write ? openForWriting(create) : openForReading(create);
    if (!opened)
        release();
    open_ = opened;
    return opened;
}

bool IniStore::openForReading(bool create) {
    destination_ = followLinks(file_);
    if (destination_.isEmpty())
        return false;
    int fd = ::open(destination_.constData(), O_RDONLY | OpenFlags);
    if (fd < 0 && errno == ENOENT && create) {
        // A key opened with creation allowed is made, empty, when missing.
        fd = ::open(destination_.constData(), O_WRONLY | O_CREAT | O_EXCL | OpenFlags, 0666);
        if (fd >= 0) {
            ::close(fd);
            created_ = true;
            text_ = IniText();
            return true;
        }
        fd = ::open(destination_.constData(), O_RDONLY | OpenFlags);
    }
    if (fd < 0) {
        if (errno != ENOENT)
            qCWarning(storeLog, "cannot open %s: %s", destination_.constData(),
                      std::strerror(errno));
        return false;
    }
    QByteArray bytes;
    const bool readWhole = readAll(fd, destination_, bytes);
    ::close(fd);
    text_ = IniText(std::move(bytes));
    return readWhole;
}

// Takes the writers' lock of the file the key's path leads to, followed to
// the end of its links, and holds it: a link changed meanwhile is followed
// again.
bool IniStore::lockDestination() {
    for (int tries = 0; tries < 8; ++tries) {
        destination_ = followLinks(file_);
        if (destination_.isEmpty()) {
            qCWarning(storeLog, "the links of %s go round in a loop", file_.constData());
            return false;
        }
        if (!lock_.acquire(folderOf(destination_), StoreLock::MaxWait, notice_))
            return false;
        if (followLinks(file_) == destination_)
            return true;
        lock_.release();
    }
    qCWarning(storeLog, "the links of %s keep changing", file_.constData());
    return false;
}

bool IniStore::openForWriting(bool create) {
    // One writer at a time, from the read of the stored values to the
    // replacement of the file, across every copy of the program.
    if (!lockDestination())
        return false;
    removeLeftovers(destination_);
    // Opened for writing too, so a file this user may not write is refused
    // now, before anything is made.
    const int fd = ::open(destination_.constData(), O_RDWR | OpenFlags);
    if (fd < 0) {
        if (errno != ENOENT || !create) {
            qCWarning(storeLog, "cannot open %s to write it: %s", destination_.constData(),
                      std::strerror(errno));
            return false;
        }
        // The key appears with its values, at the commit.
        created_ = true;
        text_ = IniText();
        return true;
    }
    QByteArray bytes;
    struct stat st {};
    const bool readWhole = readAll(fd, destination_, bytes) && ::fstat(fd, &st) == 0 &&
                           readAttributes(fd, destination_, attributes_);
    ::close(fd);
    if (!readWhole)
        return false; // what cannot be read whole is never replaced
    text_ = IniText(std::move(bytes));
    owner_ = Owner{st.st_mode & 07777u, st.st_uid, st.st_gid};
    return true;
}

std::int32_t IniStore::ReadInteger(const QString &name) const {
    if (!open_)
        throw readFailure(name);
    const auto stored = text_.storedName(name);
    const auto value = stored ? text_.value(*stored) : std::nullopt;
    if (!value || !value->isText)
        throw readFailure(name);
    if (const auto n = int32FromText(value->text))
        return *n;
    if (textValueBytes(value->text) <= 4)
        throw invalidType(name);
    throw readFailure(name);
}

void IniStore::WriteInteger(const QString &name, std::int32_t value) {
    if (!open_ || access_ != Access::Write)
        throw writeFailure(name);
    if (firstWrite_.isEmpty())
        firstWrite_ = name;
    // A value stored under another case of the name is that same value.
    writes_.emplace_back(text_.storedName(name).value_or(name), value);
}

void IniStore::CloseKey() {
    if (!open_)
        return;
    const bool committed = writes_.empty() || commit();
    const QString first = firstWrite_;
    release();
    if (!committed)
        throw writeFailure(first);
}

void IniStore::release() {
    open_ = false;
    writes_.clear();
    firstWrite_.clear();
    text_ = IniText();
    lock_.release();
}

// Writes the key's file anew with the staged values beside the old one, then
// puts it in the old one's place in one rename.
bool IniStore::commit() {
    IniText updated = text_;
    for (const auto &[name, value] : writes_) {
        if (!updated.set(name, value))
            return false;
    }
    const QByteArray tempPath = newFileName(destination_);
    // A new file gets the permissions the user's umask gives; a rewrite those
    // of the file it replaces, set below whatever the umask.
    const int fd =
        ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | OpenFlags,
               owner_ ? 0600 : 0666);
    if (fd < 0) {
        qCWarning(storeLog, "cannot make %s: %s", tempPath.constData(), std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, updated.bytes());
    if (ok && owner_)
        ok = keepOwner(fd, *owner_) && keepAttributes(fd, destination_, attributes_);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.constData(), destination_.constData()) == 0;
    if (!ok) {
        qCWarning(storeLog, "cannot replace %s: %s", destination_.constData(),
                  std::strerror(errno));
        ::unlink(tempPath.constData());
        return false;
    }
    // The rename itself reaches the disk with its folder.
    const int folder =
        ::open(folderOf(destination_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

} // namespace mv
