// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules every score store keeps, whatever holds the totals: the INI file
// on Linux, the registry key on Windows (under Wine). The fixture writes the
// store from INI text and reads its values back (store_fixture.h).

#include "child_process.h"
#include "error.h"
#include "store_fixture.h"
#include "user_store.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

using mv::test::HangBoundMs;
using mv::test::readUntil;
using mv::test::runStartUp;
using mv::test::startChild;
using mv::test::StoreFixture;
using mv::test::UserStore;

// Each slot works on one StoreFixture made once for the whole case, and init empties it before
// every test, so no test sees totals another one left. The store is driven either by a UserStore
// in this process or by store_writer child processes.
class TstStoreRules : public QObject {
    Q_OBJECT

    StoreFixture *config_ = nullptr;

    // Starts a store_writer and waits until it has read the totals.
    static void launch(QProcess &p, int writes, int answers, int rightCount) {
        // The three numbers are writes, answers added per write and right answers added per write:
        // launch(a, 100, 1, 1) adds 100 answers and 100 right answers in all.
        p.setProgram(QStringLiteral(STORE_WRITER));
        p.setArguments(
            {QString::number(writes), QString::number(answers), QString::number(rightCount)});
        QVERIFY2(startChild(p), qPrintable(p.errorString()));
        // Waiting for "ready" means the child has already read the totals, so two children
        // launched one after the other start from the same figures before either is sent "go".
        QVERIFY2(readUntil(p, "ready"), p.readAllStandardError().constData());
    }

    static void begin(QProcess &p) {
        // The child starts writing only on this line; waiting for the bytes to leave keeps the
        // test from timing a child that never heard the signal.
        p.write("go\n");
        QVERIFY(p.waitForBytesWritten(HangBoundMs));
    }

    static std::int32_t stored(const StoreFixture &config, const char *name) {
        // A missing total reads as -1, so it fails any comparison with a real count instead of
        // passing as 0.
        return config.value(QLatin1String(name)).value_or(QStringLiteral("-1")).toInt();
    }

private Q_SLOTS:
    void initTestCase() { config_ = new StoreFixture; }
    void cleanupTestCase() { delete config_; }
    // Removing everything before each test is what lets firstRunCreatesBothTotalsAsZero find no
    // store at all.
    void init() { config_->removeAll(); }

    void firstRunCreatesBothTotalsAsZero() {
        UserStore store;
        // Starting at 5 shows start-up sets both outputs to 0 rather than leaving them as they
        // were.
        std::int32_t answers = 5, rightCount = 5;
        QCOMPARE(runStartUp(store, answers, rightCount), QString());
        QCOMPARE(answers, 0);
        QCOMPARE(rightCount, 0);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("0"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("0"));
    }

    void startUpReadsWhatIsStored_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("rightCount");

        QTest::newRow("later run")
            << QByteArray("[General]\nTotalRespostas=120\nTotalRespostasCertas=77\n") << QString()
            << 120 << 77;
        // The stored text wraps into 32 bits: 4294967295 is 2^32-1 and reads as -1, and 2147483648
        // reads as the lowest int. That value is written as -2147483647 - 1 because 2147483648
        // does not fit in an int literal.
        QTest::newRow("4294967295 reads as -1")
            << QByteArray("[General]\nTotalRespostas=4294967295\nTotalRespostasCertas=2147483648\n")
            << QString() << -1 << int(-2147483647 - 1);
        QTest::newRow("negative values as they are")
            << QByteArray("[General]\nTotalRespostas=-3\nTotalRespostasCertas=9\n") << QString()
            << -3 << 9;
        QTest::newRow("names in other case")
            << QByteArray("[General]\ntotalrespostas=8\nTOTALRESPOSTASCERTAS=3\n") << QString() << 8
            << 3;
        // Reading stops at the first failure, so the right answers stay 0 even though 3 is stored.
        QTest::newRow("answers missing: neither is read")
            << QByteArray("[General]\nTotalRespostasCertas=3\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
        QTest::newRow("empty key")
            << QByteArray("") << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0
            << 0;
        // The three text rows differ only in length: one character gives a type error, while two
        // or more give a read failure. In each, the answers read before the failure (10) are kept.
        QTest::newRow("one-character text has the wrong type")
            << QByteArray("[General]\nTotalRespostas=10\nTotalRespostasCertas=x\n")
            << QStringLiteral("Invalid data type for 'TotalRespostasCertas'") << 10 << 0;
        QTest::newRow("two-character text cannot be read")
            << QByteArray("[General]\nTotalRespostas=10\nTotalRespostasCertas=ab\n")
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 10 << 0;
        QTest::newRow("longer text cannot be read")
            << QByteArray("[General]\nTotalRespostas=10\nTotalRespostasCertas=abc\n")
            << QStringLiteral("Failed to get data for 'TotalRespostasCertas'") << 10 << 0;
        // 2^32 does not fit in 32 bits and is refused rather than wrapped like 4294967295 above.
        QTest::newRow("number beyond 32 bits")
            << QByteArray("[General]\nTotalRespostas=4294967296\nTotalRespostasCertas=1\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
        QTest::newRow("values in another section are not the key's")
            << QByteArray("[Outra]\nTotalRespostas=7\nTotalRespostasCertas=1\n")
            << QStringLiteral("Failed to get data for 'TotalRespostas'") << 0 << 0;
    }

    void startUpReadsWhatIsStored() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        QFETCH(int, answers);
        QFETCH(int, rightCount);
        config_->write(contents);
        // Taken before start-up so the test can show that start-up, even on an error row, leaves
        // the stored values as it found them.
        const auto answersBefore = config_->value(QStringLiteral("TotalRespostas"));
        const auto rightBefore = config_->value(QStringLiteral("TotalRespostasCertas"));

        UserStore store;
        // Both start at 0, so an expected 0 on an error row means the value was never written.
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), error);
        QCOMPARE(r, answers);
        QCOMPARE(c, rightCount);
        // Start-up never repairs the key.
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), answersBefore);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), rightBefore);
    }

    // The write adds what this run counted to what is stored at that moment.
    void writeMergesThisRunIntoTheStoredTotals_data() {
        QTest::addColumn<QByteArray>("before");    // the file at start-up
        QTest::addColumn<QByteArray>("duringRun"); // the file as changed meanwhile, if at all
        QTest::addColumn<int>("counted");
        QTest::addColumn<int>("rightCounted");
        QTest::addColumn<QString>("answersName");
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("rightCount");

        const QByteArray ten = "[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n";
        QTest::newRow("alone") << ten << QByteArray() << 3 << 2 << "TotalRespostas"
                               << "13"
                               << "6";
        QTest::newRow("another copy wrote meanwhile")
            << ten << QByteArray("[General]\nTotalRespostas=30\nTotalRespostasCertas=20\n") << 3
            << 2 << "TotalRespostas"
            << "33"
            << "22";
        // "deleted" is a marker, not file text: the store is removed before the write, and the
        // write rebuilds it from what this run holds, 10+1 and 4+1.
        QTest::newRow("key deleted meanwhile: both totals come back")
            << ten << QByteArray("deleted") << 1 << 1 << "TotalRespostas"
            << "11"
            << "5";
        // Start-up fails at the missing answers, so r and c start from 0; the write adds the run's
        // 2 and 1 to what is stored: 0+2=2 answers and 9+1=10 right.
        QTest::newRow("unread right answers are kept")
            << QByteArray("[General]\nTotalRespostasCertas=9\n") << QByteArray() << 2 << 1
            << "TotalRespostas"
            << "2"
            << "10";
        // Start-up fails on "abc", leaving both at 0; the write treats the text as 0, giving
        // 0+2=2, and adds 2 to the stored 1, giving 3.
        QTest::newRow("a text value becomes an integer")
            << QByteArray("[General]\nTotalRespostas=abc\nTotalRespostasCertas=1\n") << QByteArray()
            << 2 << 2 << "TotalRespostas"
            << "2"
            << "3";
        // The lower-case name is found and raised from 5 to 6, and no second key is added beside
        // it (checked further down).
        QTest::newRow("the value in other case is updated in place")
            << QByteArray("[General]\ntotalRespostas=5\nTotalRespostasCertas=1\n") << QByteArray()
            << 1 << 0 << "totalRespostas"
            << "6"
            << "1";
        // 2147483647 plus one counted answer wraps to the lowest 32-bit value.
        QTest::newRow("wraps past 2147483647")
            << QByteArray("[General]\nTotalRespostas=2147483647\nTotalRespostasCertas=0\n")
            << QByteArray() << 1 << 0 << "TotalRespostas"
            << "-2147483648"
            << "0";
    }

    void writeMergesThisRunIntoTheStoredTotals() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, duringRun);
        QFETCH(int, counted);
        QFETCH(int, rightCounted);
        QFETCH(QString, answersName);
        QFETCH(QString, answers);
        QFETCH(QString, rightCount);
        config_->write(before);

        UserStore store;
        std::int32_t r = 0, c = 0;
        runStartUp(store, r, c);
        // Adding in uint32 keeps the wrap in well-defined unsigned arithmetic: 2147483647u + 1u =
        // 2147483648u, which converts back to -2147483648.
        r = static_cast<std::int32_t>(static_cast<std::uint32_t>(r) + std::uint32_t(counted));
        c += rightCounted;
        // Changes the store between start-up and the write, as another copy or a user would.
        if (duringRun == "deleted")
            config_->removeAll();
        else if (!duringRun.isEmpty())
            config_->write(duringRun);

        store.GravarTotais(r, c);
        QCOMPARE(config_->value(answersName), answers);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), rightCount);
        // When the stored name differs in case, there must be no extra key with the usual name.
        if (answersName != QLatin1String("TotalRespostas"))
            QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), std::nullopt);
        // After the write, memory holds the merged totals: 33 and 22 in the "another copy wrote
        // meanwhile" row, not 13 and 6.
        QCOMPARE(QString::number(r), answers); // memory follows what was stored
        QCOMPARE(QString::number(c), rightCount);
    }

    void twoStoresWritingInTurnKeepEveryAnswer() {
        // Both stores start from 0 and take turns: 3 rounds of 3+5 answers give 24, and 3 rounds
        // of 1+2 right answers give 9. This holds only if each write adds its own increase to what
        // the other has stored.
        UserStore a, b;
        std::int32_t ra = 0, ca = 0, rb = 0, cb = 0;
        QCOMPARE(runStartUp(a, ra, ca), QString());
        QCOMPARE(runStartUp(b, rb, cb), QString());
        for (int round = 0; round < 3; ++round) {
            ra += 3, ca += 1;
            a.GravarTotais(ra, ca);
            rb += 5, cb += 2;
            b.GravarTotais(rb, cb);
        }
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("24"));
        QCOMPARE(config_->value(QStringLiteral("TotalRespostasCertas")), QStringLiteral("9"));
        // A write with nothing new counted changes nothing.
        a.GravarTotais(ra, ca);
        QCOMPARE(config_->value(QStringLiteral("TotalRespostas")), QStringLiteral("24"));
    }

    void startUpOnAnUnwritableStoreFailsToCreateTheKey() {
        // With the store unwritable and absent, start-up has to create the key and reports the
        // failure on the first value.
        config_->block();
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c),
                 QStringLiteral("Failed to set data for 'TotalRespostas'"));
    }

    void twoCopiesWritingAtOnceKeepTheSumOfBoth() {
        // Both children read the same starting totals; the sum 100*1 + 100*2 = 300 answers and 200
        // right answers holds only if neither write overwrites the other's.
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
        QCOMPARE(stored(*config_, "TotalRespostas"), 100 * 1 + 100 * 2);
        QCOMPARE(stored(*config_, "TotalRespostasCertas"), 100 + 100);
    }

    // A writer waits while a live copy holds the lock, and goes on at once
    // when that copy dies holding it: the system hands the lock on.
    void aLiveHolderIsWaitedForAndADeadOnesLockTakenAtOnce() {
        config_->write("[General]\nTotalRespostas=10\nTotalRespostasCertas=4\n");
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        QProcess holder;
        holder.setProgram(QStringLiteral(STORE_WRITER));
        holder.setArguments({QStringLiteral("hold")});
        QVERIFY2(startChild(holder), qPrintable(holder.errorString()));
        QVERIFY2(readUntil(holder, "holding"), holder.readAllStandardError().constData());
        QList<bool> notices;
        // The notice gets true when the write starts waiting and false when it stops. Killing the
        // holder from inside the notice frees the lock while the write is waiting, which is the
        // case under test.
        store.setWaitNotice([&](bool waiting) {
            notices << waiting;
            if (waiting) {
                // QProcess::kill sends SIGKILL on Unix, so the holder never lets go of the lock
                // itself; the system releases it when the process dies.
                holder.kill();
                holder.waitForFinished(HangBoundMs);
            }
        });
        r += 3, c += 1;
        try {
            store.GravarTotais(r, c);
        } catch (const mv::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(notices, (QList<bool>{true, false}));
        QCOMPARE(stored(*config_, "TotalRespostas"), 13);
        QCOMPARE(stored(*config_, "TotalRespostasCertas"), 5);
    }

    // Every write adds two answers and one right answer, and no write that
    // landed is ever undone. A store that writes both totals in one step
    // keeps answers == 2 x right answers through any kill; one that writes
    // them one after the other may, killed between the two, leave the
    // answers two ahead.
    void aCopyKilledWhileWritingLeavesTheOldOrTheNewTotals() {
        // A fixed seed makes the kill delays the same on every run.
        QRandomGenerator randomly(20261212);
        std::int32_t answersBefore = 0, rightBefore = 0;
        int betweenTheTwo = 0;
        const int kills = StoreFixture::Kills;
        for (int turn = 0; turn < kills; ++turn) {
            QProcess p;
            // A million writes of 2 answers and 1 right answer keep the child writing until it is
            // killed.
            launch(p, 1000000, 2, 1);
            begin(p);
            // Killed at a random moment after its first write has landed,
            // however slow the machine.
            QVERIFY2(readUntil(p, "written"), p.readAllStandardError().constData());
            // A wait of up to 5 ms spreads the kills over different points inside a write.
            QThread::usleep(randomly.bounded(5000));
            p.kill();
            QVERIFY(p.waitForFinished(HangBoundMs));

            const int r = stored(*config_, "TotalRespostas");
            const int c = stored(*config_, "TotalRespostasCertas");
            QVERIFY2(r >= answersBefore && c >= rightBefore,
                     qPrintable(
                         QStringLiteral("kill %1: %2 answers, %3 right").arg(turn).arg(r).arg(c)));
            // A whole write keeps answers minus twice the right answers unchanged. Starting from
            // 20 and 10, a kill after the answers become 22 but before the right answers change
            // gives (22-20*... ) that is (22-2*10)-(20-2*10) = 2.
            const int ahead = (r - 2 * c) - (answersBefore - 2 * rightBefore);
            QVERIFY2(ahead == 0 || (ahead == 2 && !StoreFixture::BothInOneStep),
                     qPrintable(
                         QStringLiteral("kill %1: %2 answers, %3 right").arg(turn).arg(r).arg(c)));
            // Counted only for the report below; how many kills land between the two values
            // depends on timing.
            betweenTheTwo += ahead == 2;
            // The next turn measures from what this kill left, so an earlier gap of 2 is not
            // counted again.
            answersBefore = r, rightBefore = c;
        }
        qInfo("%d of %d kills fell between the writes of the two values", betweenTheTwo, kills);
#ifndef _WIN32
        // The next write clears away whatever the killed ones left beside the file.
        UserStore store;
        std::int32_t r = 0, c = 0;
        QCOMPARE(runStartUp(store, r, c), QString());
        r += 2, c += 1;
        store.GravarTotais(r, c);
        // strayFiles lists anything other than the store found beside it.
        QCOMPARE(config_->strayFiles(), QStringList());
#endif
    }
};

QTEST_GUILESS_MAIN(TstStoreRules)
#include "tst_store_rules.moc"
