// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// A damaged score file: the program starts, reports the right one of its
// three messages, the game is playable, and every total that could be read is
// still there, plus this run's answers, after the next write.

#include "error.h"
#include "program_run.h"
#include "store_fixture.h"

#include <QRandomGenerator>
#include <QtTest>

using mv::test::StoreFixture;
using namespace Qt::StringLiterals;

namespace {

// Seeding with a fixed 7 gives every run the same bytes, each drawn from 0 to 255, so a failing
// row comes out the same each time it is run again.
QByteArray randomBytes(int n) {
    QRandomGenerator randomly(7);
    QByteArray b;
    while (b.size() < n) {
        const char c = static_cast<char>(randomly.bounded(256));
        if (c != '=') // no line of it can name a value
            b += c;
    }
    return b;
}

} // namespace

// Each row writes a damaged file, starts the game on it, plays one short game and presses Exit,
// then reads back what that first write left in the file.
class TstDamagedStore : public QObject {
    Q_OBJECT

    StoreFixture config_;

private Q_SLOTS:
    // Removing every store file before each row keeps one row's file, or one row's write, from
    // feeding the next row's start-up.
    void init() { config_.removeAll(); }

    void damagedFileIsReportedAndLosesNoReadableTotal_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answersAfter"); // after 3 answers, 2 of them right
        QTest::addColumn<int>("rightAfter");

        // Every total that reads is kept and gets the run's 3 answers and 2 right added; a total
        // that fails counts from 0, so random bytes give just 3 and 2.
        QTest::newRow("random bytes")
            << randomBytes(4096) << u"Failed to get data for 'TotalRespostas'"_s << 3 << 2;
        // TotalRespostas=12 is still read, so 12+3 gives 15, while the cut name counts from 0 and
        // ends at 2.
        QTest::newRow("truncated inside a name")
            << "[General]\nTotalRespostas=12\nTotalRespostasCer"_ba
            << u"Failed to get data for 'TotalRespostasCertas'"_s << 15 << 2;
        // A number cut short is still a whole number, 1, and reads with no message: 12+3 gives 15
        // and 1+2 gives 3.
        QTest::newRow("truncated inside a number")
            << "[General]\nTotalRespostas=12\nTotalRespostasCertas=1"_ba << QString() << 15 << 3;
        // The value is 2^19 sevens, far beyond 32 bits, so it fails, while 40 is kept and 40+3
        // gives 43.
        QTest::newRow("a very long line")
            << "[General]\nTotalRespostas=40\nTotalRespostasCertas="_ba + QByteArray(1 << 19, '7')
            << u"Failed to get data for 'TotalRespostasCertas'"_s << 43 << 2;
        // Only the exact spelling is a total: 5+3 gives 8 and 4+2 gives 6, and the lower- and
        // upper-case lines add nothing.
        QTest::newRow("a name repeated in other cases")
            << "[General]\ntotalrespostas=99\nTotalRespostas=5\nTOTALRESPOSTAS=1\nTotalRespostasCertas=4\n"_ba
            << QString() << 8 << 6;
        QTest::newRow("one-character text")
            << "[General]\nTotalRespostas=5\nTotalRespostasCertas=z\n"_ba
            << u"Invalid data type for 'TotalRespostasCertas'"_s << 8 << 2;
        // The first total failing does not stop the second from being read: 4+2 gives 6, while
        // answers count from 0.
        QTest::newRow("a binary value")
            << "[General]\nTotalRespostas=@ByteArray(\\0\\x1)\nTotalRespostasCertas=4\n"_ba
            << u"Failed to get data for 'TotalRespostas'"_s << 3 << 6;
        // -2147483649 is one below the smallest 32-bit value, so that total fails and counts from
        // 0, ending at 2.
        QTest::newRow("numbers beyond 32 bits")
            << "[General]\nTotalRespostas=8\nTotalRespostasCertas=-2147483649\n"_ba
            << u"Failed to get data for 'TotalRespostasCertas'"_s << 11 << 2;
    }

    void damagedFileIsReportedAndLosesNoReadableTotal() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, message);
        QFETCH(int, answersAfter);
        QFETCH(int, rightAfter);
        config_.write(contents);

        const auto totals = mv::TotalsStore::forCurrentUser();
        ProgramRun p(*totals);
        QString reported;
        try {
            // FormCreate is where the start-up error surfaces; when it throws nothing, reported
            // stays empty and must match an empty message.
            p.game.FormCreate();
        } catch (const mv::Error &e) {
            reported = e.message();
        }
        QCOMPARE(reported, message);

        p.game.btJogarClick(); // the game is playable
        QVERIFY(p.view.screen.game);
        // A wrong then a right click on the first question, then one right answer, gives three
        // answers with two right, the numbers every row adds.
        p.click(p.wrongOption(1));
        p.click(p.rightOption());
        p.game.ntOKClick();
        p.click(p.rightOption());
        p.game.ntOKClick();
        QCOMPARE(p.game.RespostasJogo(), 3);
        // Exit is the write, so the file's text is compared only after this call.
        p.game.btSairClick();

        QCOMPARE(config_.value(u"TotalRespostas"_s), QString::number(answersAfter));
        QCOMPARE(config_.value(u"TotalRespostasCertas"_s), QString::number(rightAfter));
    }
};

QTEST_GUILESS_MAIN(TstDamagedStore)
#include "tst_damaged_store.moc"
