// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The order in which a write reaches the disk, seen from the calls the store
// makes: this test program puts its own fsync, fdatasync and rename in front
// of the C library's, records each call with the file it concerns, and passes
// it on.

#include "store_fixture.h"
#include "user_store.h"

#include <QDir>
#include <QtTest>

#include <dlfcn.h>
#include <mutex>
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

extern "C" int rename(const char *from, const char *to) {
    record(QStringLiteral("rename ") + QFile::decodeName(from) + QStringLiteral(" -> ") +
           QFile::decodeName(to));
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    return real(from, to);
}

class TstStoreSync : public QObject {
    Q_OBJECT

    mv::test::StoreFixture config_;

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
        {
            const std::lock_guard<std::mutex> guard(callsMutex);
            calls.clear();
        }
        store.GravarTotais(r, c);
        QStringList seen;
        {
            const std::lock_guard<std::mutex> guard(callsMutex);
            seen = calls;
        }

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
};

QTEST_GUILESS_MAIN(TstStoreSync)
#include "tst_store_sync.moc"
