// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The order of the calls a write makes, in which it reaches the disk and the
// new file gets its rights: this test program puts its own versions of them in
// front of the C library's, records each call with the file it concerns, and
// passes it on.

#include "store_fixture.h"
#include "user_store.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

std::mutex callsMutex;
QStringList calls;

QString pathOf(int fd) {
    char target[4096] = {};
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
    return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QStringLiteral("?");
}

void record(const QString &call) {
    const std::lock_guard<std::mutex> guard(callsMutex);
    calls << call;
}

template <typename F> F next(const char *name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd) {
    record(QStringLiteral("fsync ") + pathOf(fd));
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int fdatasync(int fd) {
    record(QStringLiteral("fsync ") + pathOf(fd)); // as good as fsync for the order
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(fd);
}

QString pathAt(int folder, const char *name) {
    return folder == AT_FDCWD || name[0] == '/' ? QFile::decodeName(name)
                                                : pathOf(folder) + u'/' + QFile::decodeName(name);
}

extern "C" int renameat(int fromFolder, const char *from, int toFolder, const char *to) {
    record(QStringLiteral("rename ") + pathAt(fromFolder, from) + QStringLiteral(" -> ") +
           pathAt(toFolder, to));
    static const auto real = next<int (*)(int, const char *, int, const char *)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

extern "C" int rename(const char *from, const char *to) {
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int openat(int folder, const char *name, int flags, ...) {
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list more;
        va_start(more, flags);
        mode = static_cast<mode_t>(va_arg(more, int));
        va_end(more);
        record(QStringLiteral("make %1 %2")
                   .arg(pathAt(folder, name))
                   .arg(mode, 4, 8, QLatin1Char('0')));
    }
    static const auto real = next<int (*)(int, const char *, int, ...)>("openat");
    return real(folder, name, flags, mode);
}

extern "C" int fchmod(int fd, mode_t mode) {
    record(QStringLiteral("mode %1 %2").arg(pathOf(fd)).arg(mode, 4, 8, QLatin1Char('0')));
    static const auto real = next<int (*)(int, mode_t)>("fchmod");
    return real(fd, mode);
}

extern "C" int fsetxattr(int fd, const char *name, const void *value, size_t size, int flags) {
    record(QStringLiteral("attribute %1 %2").arg(pathOf(fd), QLatin1String(name)));
    static const auto real =
        next<int (*)(int, const char *, const void *, size_t, int)>("fsetxattr");
    return real(fd, name, value, size, flags);
}

class TstStoreSync : public QObject {
    Q_OBJECT

    mv::test::StoreFixture config_;

    // The calls one write of the totals makes.
    static QStringList callsOfAWrite(mv::test::UserStore &store, std::int32_t &r, std::int32_t &c) {
        {
            const std::lock_guard<std::mutex> guard(callsMutex);
            calls.clear();
        }
        store.GravarTotais(r, c);
        const std::lock_guard<std::mutex> guard(callsMutex);
        return calls;
    }

private Q_SLOTS:
    // After a power cut the file holds the old totals or the new ones, never
    // nothing: the new file's bytes reach the disk before it takes the old
    // one's name, and the rename reaches it with the folder afterwards.
    void theNewFileIsSyncedBeforeTheRenameAndTheFolderAfter_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("a rewrite") << true;
        QTest::newRow("the first write") << false;
    }

    void theNewFileIsSyncedBeforeTheRenameAndTheFolderAfter() {
        QFETCH(bool, existing);
        config_.removeAll();
        if (existing)
            config_.write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        else
            QVERIFY(QDir().mkpath(config_.morvikFolder()));
        const QString folder = QDir(config_.morvikFolder()).canonicalPath();
        const QString file = folder + QStringLiteral("/Morvik Vexilaris2.conf");

        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        if (existing)
            store.LerTotais(r, c);
        r += 1;
        const QStringList seen = callsOfAWrite(store, r, c);

        const auto renames = seen.filter(QStringLiteral(" -> ") + file);
        QCOMPARE(renames.size(), 1);
        const qsizetype renamed = seen.indexOf(renames.first());
        const QString newFile = renames.first().section(QStringLiteral(" -> "), 0, 0).mid(7);
        QVERIFY2(seen.indexOf(QStringLiteral("fsync ") + newFile) >= 0,
                 qPrintable(seen.join('\n')));
        QVERIFY2(seen.indexOf(QStringLiteral("fsync ") + newFile) < renamed,
                 qPrintable(seen.join('\n')));
        QVERIFY2(seen.indexOf(QStringLiteral("fsync ") + folder, renamed) > renamed,
                 qPrintable(seen.join('\n')));
        QCOMPARE(config_.value(QStringLiteral("TotalRespostas")),
                 QString::number(existing ? 11 : 1));
    }

    // The new file is born with no access at all and gets the old one's
    // access list before its mode, so no one the list shuts out, even of the
    // owning group, can open it on the way.
    void theNewFileGetsItsAccessListBeforeAnyRight() {
        config_.removeAll();
        config_.write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        const QString file = QDir(config_.morvikFolder()).canonicalPath() +
                             QStringLiteral("/Morvik Vexilaris2.conf");
        ::chmod(QFile::encodeName(file).constData(), 0660);
        QCOMPARE(QProcess::execute(QStringLiteral("setfacl"),
                                   {QStringLiteral("-m"), QStringLiteral("u:nobody:---"), file}),
                 0);
        mv::test::UserStore store;
        std::int32_t r = 0, c = 0;
        store.LerTotais(r, c);
        r += 1;
        const QStringList seen = callsOfAWrite(store, r, c);
        const auto renames = seen.filter(QStringLiteral(" -> ") + file);
        QCOMPARE(renames.size(), 1);
        const QString newFile = renames.first().section(QStringLiteral(" -> "), 0, 0).mid(7);
        const QStringList made = seen.filter(QStringLiteral("make ") + newFile + u' ');
        QCOMPARE(made, QStringList{QStringLiteral("make ") + newFile + QStringLiteral(" 0000")});
        const qsizetype list = seen.indexOf(QStringLiteral("attribute ") + newFile +
                                            QStringLiteral(" system.posix_acl_access"));
        const qsizetype mode =
            seen.indexOf(QStringLiteral("mode ") + newFile + QStringLiteral(" 0660"));
        QVERIFY2(list >= 0 && mode > list, qPrintable(seen.join(u'\n')));
        QVERIFY(QProcess::execute(
                    QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("getfacl -cp '%1' | grep -q '^user:nobody:---$'").arg(file)}) ==
                0);
    }
};

QTEST_GUILESS_MAIN(TstStoreSync)
#include "tst_store_sync.moc"
