// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ini_store.h"

#include "app_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mv {

namespace {

// Far beyond the few milliseconds a write holds the lock.
constexpr std::chrono::seconds MaxWait(15);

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

// Reads an open file whole; false on any error.
bool readAll(int fd, QByteArray &bytes) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    bytes.clear();
    bytes.reserve(st.st_size);
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n == 0)
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes.append(block, n);
    }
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

// A whole decimal number that fits 32 bits, signed or as the unsigned bits.
std::optional<std::int32_t> int32FromText(const QString &text) {
    static const QRegularExpression number(QStringLiteral("^-?[0-9]{1,10}$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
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
    if (!isTheKey(path))
        return false;
    const QString folder = QFileInfo(filePath()).absolutePath();
    if (!QFileInfo(folder).isDir() && (!create || !QDir().mkpath(folder)))
        return false;
    const bool opened = access_ == Access::Write ? openForWriting(create) : openForReading(create);
    if (!opened)
        release();
    open_ = opened;
    return opened;
}

bool IniStore::openForReading(bool create) {
    destination_ = followLinks(QFile::encodeName(filePath()));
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
    if (fd < 0)
        return false;
    QByteArray bytes;
    const bool readWhole = readAll(fd, bytes);
    ::close(fd);
    text_ = IniText(std::move(bytes));
    return readWhole;
}

bool IniStore::openForWriting(bool create) {
    const QByteArray f = QFile::encodeName(filePath());
    // One writer at a time, from the read of the stored values to the
    // replacement of the file, across every copy of the program.
    if (!lock_.acquire(f, MaxWait, notice_))
        return false;
    destination_ = followLinks(f);
    if (destination_.isEmpty())
        return false;
    removeLeftovers(destination_);
    // Opened for writing too, so a file this user may not write is refused
    // now, before anything is made.
    const int fd = ::open(destination_.constData(), O_RDWR | OpenFlags);
    if (fd < 0) {
        if (errno != ENOENT || !create)
            return false;
        // The key appears with its values, at the commit.
        created_ = true;
        text_ = IniText();
        return true;
    }
    QByteArray bytes;
    struct stat st {};
    const bool readWhole = readAll(fd, bytes) && ::fstat(fd, &st) == 0;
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
    if (fd < 0)
        return false;
    bool ok = writeAll(fd, updated.bytes());
    if (ok && owner_)
        ok = keepOwner(fd, *owner_);
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tempPath.constData(), destination_.constData()) == 0;
    if (!ok) {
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
