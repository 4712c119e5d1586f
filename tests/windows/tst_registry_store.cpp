// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The score store on Windows: the registry key under HKEY_CURRENT_USER, read
// and written through the registry's own types, checked with reg.exe; and
// several processes on that one key.

#include "child_process.h"
#include "error.h"
#include "registry_fixture.h"
#include "registry_store.h"
#include "score_store.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>

using mv::ScoreStore;
using mv::test::HangBoundMs;
using mv::test::readUntil;
using mv::test::startChild;
using mv::test::StoreFixture;

namespace {

const QString KeyPath = QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\");

// Runs the start-up sequence; returns the error message, if any.
QString runStartUp(ScoreStore &store, std::int32_t &answers, std::int32_t &rightCount) {
    try {
        store.CriarChave();
        store.LerTotais(answers, rightCount);
    } catch (const mv::Error &e) {
        return e.message();
    }
    return QString();
}

// The key's values as reg.exe lists them: "NAME TYPE DATA" lines.
QStringList regQuery() {
    QProcess reg;
    reg.setProgram(QStringLiteral("reg"));
    reg.setArguments(
        {QStringLiteral("query"), QStringLiteral("HKCU\\Software\\Morvik\\Morvik Vexilaris2")});
    if (!startChild(reg))
        return {QStringLiteral("reg did not start: ") + reg.errorString()};
    if (!reg.waitForFinished(HangBoundMs))
        return {QStringLiteral("reg query did not finish")};
    QStringList values;
    static const QRegularExpression row(QStringLiteral("^\\s+(\\S+)\\s+(REG_\\w+)\\s+(.*?)\\s*$"));
    const QStringList rows = QString::fromLocal8Bit(reg.readAllStandardOutput()).split(u'\n');
    for (const QString &l : rows) {
        const auto m = row.match(l);
        if (m.hasMatch())
            values << m.captured(1) + u' ' + m.captured(2) + u' ' + m.captured(3);
    }
    return values;
}

QByteArray bytes(std::initializer_list<unsigned char> list) {
    return QByteArray(reinterpret_cast<const char *>(std::data(list)), qsizetype(list.size()));
}

} // namespace

class TstRegistryStore : public QObject {
    Q_OBJECT

    StoreFixture key_;

    // Starts a store_writer and waits until it has read the totals.
    static void launch(QProcess &p, int writes, int answers, int rightCount) {
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(
            {QString::number(writes), QString::number(answers), QString::number(rightCount)});
        QVERIFY2(startChild(p), qPrintable(p.errorString()));
        QVERIFY2(readUntil(p, "ready"), p.readAllStandardError().constData());
    }

    static void begin(QProcess &p) {
        p.write("go\n");
        QVERIFY(p.waitForBytesWritten(HangBoundMs));
    }

private Q_SLOTS:
    void init() { key_.removeAll(); }

    void firstRunCreatesTwoDwordsOfZero() {
        ScoreStore store;
        std::int32_t r = 5, c = 5;
        QCOMPARE(runStartUp(store, r, c), QString());
        QCOMPARE(r, 0);
        QCOMPARE(c, 0);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x0"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x0")}));
    }

    // TotalRespostas is a REG_DWORD of 10; TotalRespostasCertas as given.
    void readsFollowTheRegistryTypes_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("rightCount");

        const auto dword = StoreFixture::dword;
        const auto text = StoreFixture::rawText;
        QTest::newRow("REG_DWORD") << int(REG_DWORD) << dword(77) << QString() << 77;
        QTest::newRow("0xFFFFFFFF reads as -1")
            << int(REG_DWORD) << dword(0xFFFFFFFFu) << QString() << -1;
        QTest::newRow("0x80000000 reads as the lowest")
            << int(REG_DWORD) << dword(0x80000000u) << QString() << int(-2147483647 - 1);
        QTest::newRow("REG_DWORD of two bytes")
            << int(REG_DWORD) << bytes({7, 1}) << QString() << 263;
        const QString wrongType = QStringLiteral("Invalid data type for 'TotalRespostasCertas'");
        const QString noData = QStringLiteral("Failed to get data for 'TotalRespostasCertas'");
        QTest::newRow("REG_SZ of one character: four bytes")
            << int(REG_SZ) << text(QStringLiteral("7")) << wrongType << 0;
        QTest::newRow("empty REG_SZ") << int(REG_SZ) << text(QString()) << wrongType << 0;
        QTest::newRow("REG_SZ of digits: more than four bytes")
            << int(REG_SZ) << text(QStringLiteral("12")) << noData << 0;
        QTest::newRow("REG_BINARY of four bytes") << int(REG_BINARY) << dword(3) << wrongType << 0;
        QTest::newRow("REG_BINARY of eight bytes")
            << int(REG_BINARY) << dword(3) + dword(0) << noData << 0;
        QTest::newRow("REG_QWORD") << int(REG_QWORD) << dword(3) + dword(0) << noData << 0;
        QTest::newRow("REG_DWORD_BIG_ENDIAN")
            << int(REG_DWORD_BIG_ENDIAN) << bytes({0, 0, 0, 3}) << wrongType << 0;
        QTest::newRow("REG_EXPAND_SZ of one character")
            << int(REG_EXPAND_SZ) << text(QStringLiteral("%")) << wrongType << 0;
        QTest::newRow("REG_NONE, no data") << int(REG_NONE) << QByteArray() << wrongType << 0;
    }

    void readsFollowTheRegistryTypes() {
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, error);
        QFETCH(int, rightCount);
        key_.commit(QStringLiteral("TotalRespostas"), REG_DWORD, StoreFixture::dword(10));
        key_.commit(QStringLiteral("TotalRespostasCertas"), DWORD(type), data);

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), error);
        QCOMPARE(r, 10);
        QCOMPARE(c, rightCount);
        // Start-up never repairs the key.
        const auto v = key_.values();
        QCOMPARE(v.size(), size_t(2));
        QCOMPARE(int(v[1].type), type);
        QCOMPARE(v[1].data, data);
    }

    void aMissingValueCannotBeRead() {
        key_.commit(QStringLiteral("TotalRespostasCertas"), REG_DWORD, StoreFixture::dword(4));
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to get data for 'TotalRespostas'"));
        QCOMPARE(c, 0); // neither is read
        QCOMPARE(regQuery(), QStringList{QStringLiteral("TotalRespostasCertas REG_DWORD 0x4")});
    }

    // Whatever a value held, the write at the end leaves a REG_DWORD: what is
    // stored now plus this run's count, or the run's whole total when what is
    // stored cannot be read.
    void theWriteLeavesDwords_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("storedAnswers");

        QTest::newRow("a REG_DWORD grows by the run's count")
            << "TotalRespostas" << int(REG_DWORD) << StoreFixture::dword(40)
            << "TotalRespostas REG_DWORD 0x2b";
        QTest::newRow("a long REG_SZ is replaced")
            << "TotalRespostas" << int(REG_SZ) << StoreFixture::rawText("abc")
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("a REG_QWORD is replaced")
            << "TotalRespostas" << int(REG_QWORD) << QByteArray(8, '\1')
            << "TotalRespostas REG_DWORD 0x3";
        QTest::newRow("the value in other case is updated in place")
            << "totalRESPOSTAS" << int(REG_DWORD) << StoreFixture::dword(5)
            << "totalRESPOSTAS REG_DWORD 0x8";
    }

    void theWriteLeavesDwords() {
        QFETCH(QString, name);
        QFETCH(int, type);
        QFETCH(QByteArray, data);
        QFETCH(QString, storedAnswers);
        key_.commit(name, DWORD(type), data);
        key_.commit(QStringLiteral("TotalRespostasCertas"), REG_DWORD, StoreFixture::dword(1));

        ScoreStore store;
        std::int32_t r = 0, c = 0;
        runStartUp(store, r, c);
        r += 3, c += 2;
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{storedAnswers,
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x3")}));
    }

    void aKeyDeletedWhileRunningIsCreatedAgain() {
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 2, c += 1;
        key_.removeAll();
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x2"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x1")}));
    }

    void aKeyThatCannotBeWrittenFailsAndLaterWritesOnce() {
        key_.block();
        ScoreStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to set data for 'TotalRespostas'"));
        r += 2, c += 1;
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                store.GravarTotais(r, c);
                QFAIL("a write below a volatile key succeeded");
            } catch (const mv::Error &e) {
                QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
            }
            QCOMPARE(r, 2); // the run's counts stay in memory
        }
        key_.removeAll();
        store.GravarTotais(r, c);
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x2"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0x1")}));
    }

    // The second write fails (a value name longer than the registry allows):
    // the first value gets back what it held, type and all.
    void aFailedCommitPutsBackWhatItReplaced() {
        key_.commit(QStringLiteral("TotalRespostas"), REG_SZ, StoreFixture::rawText("x"));
        mv::RegistryStore store(mv::KeyValueStore::Access::Write);
        QVERIFY(store.OpenKey(KeyPath, true));
        store.WriteInteger(QStringLiteral("TotalRespostas"), 99);
        store.WriteInteger(QStringLiteral("TotalRespostasCertas"), 98);
        store.WriteInteger(QString(17000, u'n'), 1);
        try {
            store.CloseKey();
            QFAIL("a value with an impossible name was written");
        } catch (const mv::Error &e) {
            QCOMPARE(e.message(), QStringLiteral("Failed to set data for 'TotalRespostas'"));
        }
        QCOMPARE(regQuery(), QStringList{QStringLiteral("TotalRespostas REG_SZ x")});
    }

    void twoCopiesWritingAtOnceKeepTheSumOfBoth() {
        QProcess a, b;
        // Both have read the same totals before either writes.
        launch(a, 100, 1, 1);
        launch(b, 100, 2, 1);
        begin(a);
        begin(b);
        QVERIFY(a.waitForFinished(HangBoundMs));
        QVERIFY(b.waitForFinished(HangBoundMs));
        QVERIFY2(a.exitCode() == 0, a.readAllStandardError().constData());
        QVERIFY2(b.exitCode() == 0, b.readAllStandardError().constData());
        QCOMPARE(regQuery(), (QStringList{QStringLiteral("TotalRespostas REG_DWORD 0x12c"),
                                          QStringLiteral("TotalRespostasCertas REG_DWORD 0xc8")}));
    }

    // A writer waits while a live copy holds the lock, and takes it at once
    // when that copy is killed: the system hands the lock on.
    void aWriterWaitsForALiveCopyAndTakesAKilledOnesLock() {
        QProcess owner;
        owner.setProgram(QStringLiteral(STORE_WRITER));
        owner.setArguments({QStringLiteral("hold")});
        QVERIFY2(startChild(owner), qPrintable(owner.errorString()));
        QVERIFY2(readUntil(owner, "holding"), owner.readAllStandardError().constData());

        std::atomic<bool> waiting{false}, opened{false};
        std::thread writer([&] {
            mv::RegistryStore store(mv::KeyValueStore::Access::Write,
                                    [&](bool wait) { waiting = wait || waiting; });
            opened = store.OpenKey(KeyPath, true);
        });
        // The writer says it waits, since the lock is held; it has not got in meanwhile.
        QElapsedTimer hang;
        hang.start();
        while (!waiting && !opened && hang.elapsed() < HangBoundMs)
            QThread::msleep(10);
        const bool waited = waiting && !opened;
        owner.kill();
        owner.waitForFinished(HangBoundMs);
        writer.join();
        QVERIFY(waited);
        QVERIFY(opened);
    }

    // Every write adds two answers and one right answer. A copy killed between
    // the writes of the two values leaves the answers written and the right
    // answers not: answers - 2 x right grows by 0 or by 2 with each kill, and
    // neither total ever falls back.
    void aCopyKilledWhileWritingLeavesOldNewOrTheAnswersAhead() {
        QRandomGenerator randomly(20261213);
        std::int32_t answersBefore = 0, rightBefore = 0;
        int betweenTheTwo = 0;
        for (int turn = 0; turn < 40; ++turn) {
            QProcess p;
            launch(p, 1000000, 2, 1);
            begin(p);
            QVERIFY2(readUntil(p, "written"), p.readAllStandardError().constData());
            QThread::usleep(randomly.bounded(5000));
            p.kill();
            QVERIFY(p.waitForFinished(HangBoundMs));

            const auto answers = key_.value(QStringLiteral("TotalRespostas"));
            const auto rightCount = key_.value(QStringLiteral("TotalRespostasCertas"));
            QVERIFY(answers && rightCount);
            const int r = answers->toInt(), c = rightCount->toInt();
            QVERIFY(r >= answersBefore);
            QVERIFY(c >= rightBefore);
            const int ahead = (r - 2 * c) - (answersBefore - 2 * rightBefore);
            QVERIFY2(ahead == 0 || ahead == 2,
                     qPrintable(
                         QStringLiteral("kill %1: %2 answers, %3 right").arg(turn).arg(r).arg(c)));
            betweenTheTwo += ahead == 2;
            answersBefore = r, rightBefore = c;
        }
        qInfo("%d of 40 kills fell between the writes of the two values", betweenTheTwo);
    }
};

QTEST_GUILESS_MAIN(TstRegistryStore)
#include "tst_registry_store.moc"
