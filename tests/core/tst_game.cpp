// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "error.h"
#include "fixed_random.h"
#include "game.h"
#include "memory_store.h"
#include "program_run.h"
#include "random_source.h"
#include "recording_view.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString NoAnswer = u"MostrarMensagem Tens de escolher uma resposta"_s;
const QString GameOver = u"MostrarMensagem Jogo terminado. Clica em Jogar para novo jogo"_s;

// What showing question row `row` of the table asks of the view.
QStringList questionShown(const mv::TextTable &sg2, int row) {
    QStringList ops{u"MostrarJogo"_s};
    for (int k = 1; k <= 4; ++k)
        ops << u"PintarOpcao %1 azul"_s.arg(k);
    ops << u"MostrarBandeira "_s + sg2.cell(mv::QuestionColumn::RightIndex, row);
    for (int k = 1; k <= 4; ++k)
        ops << u"EscreverOpcao %1 %2"_s.arg(k).arg(sg2.cell(mv::QuestionColumn::option(k), row));
    return ops;
}

const QStringList StatusStart{u"EscreverEstado 1 "_s, u"EscreverEstado 2 "_s};

QString totals(int rightCount, int answers) {
    return u"[General]\nTotalRespostas=%1\nTotalRespostasCertas=%2\n"_s.arg(answers).arg(
        rightCount);
}

// The store holding the values of these lines, written as in the INI file:
// "Name=number", a number being the value's 32 bits.
void keep(mv::test::MemoryStore &store, const QByteArray &lines) {
    store.hold(std::nullopt, std::nullopt);
    for (const QByteArray &line : lines.split('\n')) {
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() != 2)
            continue;
        const auto bits =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(parts[1].toLongLong()));
        (parts[0] == "TotalRespostas" ? store.answers : store.right) = bits;
    }
}

} // namespace

class TstGame : public QObject {
    Q_OBJECT

    mv::test::MemoryStore store;

private Q_SLOTS:
    void init() { store = mv::test::MemoryStore(); }

    // Status first (credit, two empty score panels), then the store, then a
    // fresh game on the title screen; the scores stay empty until an OK.
    void formCreateShowsCreditThenTitle_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("answers");
        QTest::addColumn<int>("rightCount");
        QTest::newRow("first run") << QByteArray() << 0 << 0;
        QTest::newRow("later run") << totals(3, 8).toUtf8() << 8 << 3;
    }

    void formCreateShowsCreditThenTitle() {
        QFETCH(QByteArray, stored);
        QFETCH(int, answers);
        QFETCH(int, rightCount);
        if (!stored.isEmpty())
            keep(store, stored);
        ProgramRun p(store);
        p.game.FormCreate();
        const QStringList ops = p.view.take();
        QCOMPARE(ops.size(), 4);
        QVERIFY(ops[0].startsWith(u"EscreverEstado 0 "_s));
        QVERIFY(!p.view.screen.state[0].trimmed().isEmpty());
        QCOMPARE(ops.mid(1), StatusStart + QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.game.TotalRespostas(), answers);
        QCOMPARE(p.game.TotalRespostasCertas(), rightCount);
        QCOMPARE(p.game.RespostasJogo(), 0);
        QCOMPARE(p.game.CertasJogo(), 0);
        QCOMPARE(p.game.NumPergunta(), 0);
        QCOMPARE(store.value(u"TotalRespostas"_s), QString::number(answers));
        QCOMPARE(store.value(u"TotalRespostasCertas"_s), QString::number(rightCount));

        // Clicks alone leave the score panels empty; the first OK fills them.
        p.game.btJogarClick();
        p.click(p.rightOption());
        QVERIFY(p.view.screen.state[1].isEmpty());
        QVERIFY(p.view.screen.state[2].isEmpty());
        p.game.ntOKClick();
        QCOMPARE(p.view.screen.state[1], u"Jogo: 1 / 1"_s);
        QCOMPARE(p.view.screen.state[2], u"Total: %1 / %2"_s.arg(rightCount + 1).arg(answers + 1));
    }

    void playShowsTheFirstRow_data() {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("right");
        QTest::newRow("always 0") << int(FixedRandom::Rule::AlwaysZero) << 0
                                  << QStringList{u"Afeganist\u00e3o"_s, u"Benim"_s, u"Botsuana"_s,
                                                 u"Burkina Faso"_s}
                                  << 1;
        QTest::newRow("always m - 1")
            << int(FixedRandom::Rule::AlwaysLast) << 196
            << QStringList{u"Som\u00e1lia"_s, u"Taiwan"_s, u"Su\u00ed\u00e7a"_s, u"Zimb\u00e1bue"_s}
            << 4;
    }

    void playShowsTheFirstRow() {
        QFETCH(int, rule);
        QFETCH(int, flag);
        QFETCH(QStringList, options);
        QFETCH(int, right);
        ProgramRun p(store, std::make_unique<FixedRandom>(static_cast<FixedRandom::Rule>(rule)));
        p.game.FormCreate();
        p.view.take();
        p.game.btJogarClick();
        QStringList expected{u"MostrarJogo"_s};
        for (int k = 1; k <= 4; ++k)
            expected << u"PintarOpcao %1 azul"_s.arg(k);
        expected << u"MostrarBandeira %1"_s.arg(flag);
        for (int k = 1; k <= 4; ++k)
            expected << u"EscreverOpcao %1 %2"_s.arg(k).arg(options[k - 1]);
        QCOMPARE(p.view.take(), expected);
        QCOMPARE(p.game.PosCerta(), right - 1);

        // The option that names the flag is the one judged right.
        p.click(right);
        p.game.ntOKClick();
        QCOMPARE(p.view.screen.state[1], u"Jogo: 1 / 1"_s);
    }

    // Every click is an answer, right or wrong on its own; OK judges the last.
    void everyClickCountsAndOkJudgesTheLast_data() {
        QTest::addColumn<QString>("clicks");
        QTest::newRow("right") << u"C"_s;
        QTest::newRow("wrong") << u"E"_s;
        QTest::newRow("wrong then right") << u"EC"_s;
        QTest::newRow("right then wrong") << u"CE"_s;
        QTest::newRow("right twice") << u"CC"_s;
        QTest::newRow("same wrong twice") << u"EE"_s;
        QTest::newRow("two different wrong") << u"EF"_s;
        QTest::newRow("wrong, right, wrong, right") << u"ECFC"_s;
    }

    void everyClickCountsAndOkJudgesTheLast() {
        QFETCH(QString, clicks);
        keep(store, totals(10, 20).toUtf8());
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        for (const QChar c : clicks) {
            const int k = c == u'C' ? p.rightOption() : p.wrongOption(c == u'E' ? 1 : 2);
            p.view.take();
            p.click(k);
            const QStringList ops = p.view.take();
            // The clicked option turns yellow first, then the others sky blue.
            QStringList paints{u"PintarOpcao %1 amarelo"_s.arg(k)};
            for (int j = 1; j <= 4; ++j) {
                if (j != k)
                    paints << u"PintarOpcao %1 azul"_s.arg(j);
            }
            QCOMPARE(ops, paints);
            QVERIFY(p.view.screen.state[1].isEmpty());
            QVERIFY(p.view.screen.state[2].isEmpty());
        }
        const int answers = static_cast<int>(clicks.size());
        const int rightCount = static_cast<int>(clicks.count(u'C'));
        const bool lastRight = clicks.endsWith(u'C');
        QCOMPARE(p.game.RespostasJogo(), answers);
        QCOMPARE(p.game.CertasJogo(), rightCount);
        QCOMPARE(p.game.TotalRespostas(), 20 + answers);
        QCOMPARE(p.game.TotalRespostasCertas(), 10 + rightCount);

        p.game.ntOKClick();
        QStringList expected{
            u"EscreverEstado 1 Jogo: %1 / %2"_s.arg(rightCount).arg(answers),
            u"EscreverEstado 2 Total: %1 / %2"_s.arg(10 + rightCount).arg(20 + answers),
            lastRight ? u"MostrarVeredicto certa"_s : u"MostrarVeredicto errada"_s,
            u"Pausar 1000"_s, u"EsconderVeredicto"_s};
        expected << questionShown(p.game.deck().SG2(), 1);
        QCOMPARE(p.view.take(), expected);
        QCOMPARE(p.game.NumPergunta(), 1);
        QVERIFY(!p.game.Respondeu());
    }

    // OK before any click: the scores are refreshed, the player is told to
    // choose, and neither the question nor any counter moves.
    void okWithoutAnAnswerAsksForOne_data() {
        QTest::addColumn<int>("alreadyAnswered");
        QTest::newRow("first question") << 0;
        QTest::newRow("after a judged answer") << 1;
        QTest::newRow("after five judged answers") << 5;
    }

    void okWithoutAnAnswerAsksForOne() {
        QFETCH(int, alreadyAnswered);
        keep(store, totals(1, 2).toUtf8());
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        for (int i = 0; i < alreadyAnswered; ++i)
            p.answerRight();
        const RecordingView::Screen before = p.view.screen;
        p.view.take();

        p.game.ntOKClick();
        QCOMPARE(p.view.take(),
                 (QStringList{u"EscreverEstado 1 Jogo: %1 / %1"_s.arg(alreadyAnswered),
                              u"EscreverEstado 2 Total: %1 / %2"_s.arg(1 + alreadyAnswered)
                                  .arg(2 + alreadyAnswered),
                              NoAnswer}));
        QCOMPARE(p.game.NumPergunta(), alreadyAnswered);
        QCOMPARE(p.game.RespostasJogo(), alreadyAnswered);
        QCOMPARE(p.game.TotalRespostas(), 2 + alreadyAnswered);
        QCOMPARE(p.view.screen.flag, before.flag);
        QCOMPARE(p.view.screen.options, before.options);

        // The same question then goes on as usual.
        p.answerRight();
        QCOMPARE(p.game.NumPergunta(), alreadyAnswered + 1);
        QCOMPARE(p.view.screen.state[1], u"Jogo: %1 / %1"_s.arg(alreadyAnswered + 1));
    }

    // The twentieth judged OK loads row 20, then goes back to the title with a
    // fresh deck and says the game is over; Play then starts the new table.
    void twentiethJudgedOkEndsTheGame() {
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        for (int i = 1; i <= 19; ++i) {
            p.clickByScript(i % 2 ? u'C' : u'E');
            p.view.take();
            p.game.ntOKClick();
            QVERIFY(!p.view.take().contains(GameOver));
            QCOMPARE(p.game.NumPergunta(), i);
            QVERIFY(p.view.screen.game);
        }
        const std::vector<int> oldOrder = p.game.deck().Ordem();
        const QStringList row20 = questionShown(p.game.deck().SG2(), 20);
        p.clickByScript(u'E');
        p.view.take();

        p.game.ntOKClick();
        QStringList expected{u"EscreverEstado 1 Jogo: 10 / 20"_s,
                             u"EscreverEstado 2 Total: 10 / 20"_s, u"MostrarVeredicto errada"_s,
                             u"Pausar 1000"_s, u"EsconderVeredicto"_s};
        expected << row20 << u"MostrarTitulo"_s << GameOver;
        QCOMPARE(p.view.take(), expected);
        QCOMPARE(p.game.NumPergunta(), 0);
        QVERIFY(!p.view.screen.game);
        QVERIFY(p.game.deck().Ordem() != oldOrder);
        QCOMPARE(p.view.screen.state[1], u"Jogo: 10 / 20"_s);

        p.game.btJogarClick();
        QCOMPARE(p.view.take(), questionShown(p.game.deck().SG2(), 0));
    }

    // The run counters are not reset between games.
    void twoWholeGamesOfRightAnswers() {
        ProgramRun p(store);
        p.game.FormCreate();
        p.view.take();
        for (int game = 0; game < 2; ++game) {
            p.game.btJogarClick();
            for (int i = 0; i < 20; ++i)
                p.answerRight();
        }
        QCOMPARE(p.view.take().count(GameOver), 2);
        QCOMPARE(p.view.screen.state[1], u"Jogo: 40 / 40"_s);
        QCOMPARE(p.view.screen.state[2], u"Total: 40 / 40"_s);
        QVERIFY(!p.view.screen.game);
    }

    // Stop starts again at the first question of a new deck, with no message;
    // what was counted stays counted and the status bar is left alone.
    void stopKeepsCountsAndStatus() {
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        for (int i = 0; i < 3; ++i)
            p.answerRight();
        p.clickByScript(u'C'); // counted, never judged
        const std::vector<int> oldOrder = p.game.deck().Ordem();
        const auto state = p.view.screen.state;
        p.view.take();

        p.game.btPararClick();
        QCOMPARE(p.view.take(), QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.view.screen.state, state);
        QCOMPARE(p.game.NumPergunta(), 0);
        QCOMPARE(p.game.RespostasJogo(), 4);
        QCOMPARE(p.game.CertasJogo(), 4);
        QVERIFY(p.game.deck().Ordem() != oldOrder);

        p.game.btJogarClick();
        QCOMPARE(p.view.take(), questionShown(p.game.deck().SG2(), 0));
        p.answerRight();
        QCOMPARE(p.view.screen.state[1], u"Jogo: 5 / 5"_s);
    }

    void listOpensTheFlagListAndChangesNothing() {
        ProgramRun p(store);
        p.game.FormCreate();
        const std::vector<int> order = p.game.deck().Ordem();
        p.view.take();
        p.game.btCheckClick();
        QCOMPARE(p.view.take(), QStringList{u"AbrirLista"_s});
        QCOMPARE(p.game.deck().Ordem(), order);
        QCOMPARE(p.game.NumPergunta(), 0);
        QCOMPARE(p.game.RespostasJogo(), 0);
    }

    // Each end of the run writes the totals once: whatever end comes after the
    // first writes nothing more, even into a store that has gone missing.
    void theRunIsStoredOnce_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("ops");
        QTest::newRow("Exit") << u"sair"_s << QStringList{u"Terminar"_s};
        QTest::newRow("close") << u"fechar"_s << QStringList{};
        QTest::newRow("session ends") << u"sessao"_s << QStringList{};
    }

    void theRunIsStoredOnce() {
        QFETCH(QString, end);
        QFETCH(QStringList, ops);
        keep(store, totals(50, 100).toUtf8());
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        p.answerRight();
        p.clickByScript(u'E');
        p.view.take();
        const auto finishBy = [&](const QString &way) {
            if (way == u"sair")
                p.game.btSairClick();
            else if (way == u"fechar")
                p.game.FormClose();
            else
                p.game.sessionEnded();
        };

        finishBy(end);
        QCOMPARE(p.view.take(), ops);
        QCOMPARE(store.value(u"TotalRespostas"_s), u"102"_s);
        QCOMPARE(store.value(u"TotalRespostasCertas"_s), u"51"_s);

        store.removeAll(), store.blocked = false;
        p.game.FormClose(); // Qt closes the main window after Exit too
        p.game.sessionEnded();
        QVERIFY(!store.exists);
        QVERIFY(p.view.take().isEmpty());
    }

    // A write that fails leaves the program open with its totals; the next
    // Exit or close tries again.
    void aFailedWriteKeepsTheProgramOpen_data() {
        QTest::addColumn<bool>("byExit");
        QTest::newRow("Exit") << true;
        QTest::newRow("close") << false;
    }

    void aFailedWriteKeepsTheProgramOpen() {
        QFETCH(bool, byExit);
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        p.answerRight();
        store.blocked = true;
        p.view.take();

        std::optional<QString> error;
        try {
            byExit ? p.game.btSairClick() : p.game.FormClose();
        } catch (const mv::Error &e) {
            error = e.message();
        }
        QCOMPARE(error, u"Failed to set data for 'TotalRespostas'"_s);
        QVERIFY(p.view.take().isEmpty());
        QCOMPARE(p.game.TotalRespostas(), 1);

        store.removeAll(), store.blocked = false;
        byExit ? p.game.btSairClick() : p.game.FormClose();
        QCOMPARE(p.view.take(), byExit ? QStringList{u"Terminar"_s} : QStringList{});
        QCOMPARE(store.value(u"TotalRespostas"_s), u"1"_s);
        QCOMPARE(store.value(u"TotalRespostasCertas"_s), u"1"_s);
    }

    // The totals are 32-bit and unbounded: they wrap like two's complement.
    void totalsWrapAt32Bits_data() {
        QTest::addColumn<QString>("answers");
        QTest::addColumn<QString>("rightCount");
        QTest::addColumn<QChar>("clickedOption");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("storedAnswers"); // TotalRespostas after Exit
        QTest::newRow("right answer past the top")
            << u"2147483647"_s << u"2147483647"_s << QChar(u'C')
            << u"Total: -2147483648 / -2147483648"_s << u"-2147483648"_s;
        QTest::newRow("wrong answer past the top")
            << u"2147483647"_s << u"7"_s << QChar(u'E') << u"Total: 7 / -2147483648"_s
            << u"-2147483648"_s;
        QTest::newRow("4294967295 reads as -1")
            << u"4294967295"_s << u"4294967295"_s << QChar(u'C') << u"Total: 0 / 0"_s << u"0"_s;
        QTest::newRow("from the bottom") << u"2147483648"_s << u"0"_s << QChar(u'E')
                                         << u"Total: 0 / -2147483647"_s << u"-2147483647"_s;
    }

    void totalsWrapAt32Bits() {
        QFETCH(QString, answers);
        QFETCH(QString, rightCount);
        QFETCH(QChar, clickedOption);
        QFETCH(QString, total);
        QFETCH(QString, storedAnswers);
        keep(store,
             u"[General]\nTotalRespostas=%1\nTotalRespostasCertas=%2\n"_s.arg(answers, rightCount)
                 .toUtf8());
        ProgramRun p(store);
        p.game.FormCreate();
        p.game.btJogarClick();
        p.clickByScript(clickedOption);
        p.game.ntOKClick();
        QCOMPARE(p.view.screen.state[2], total);
        p.game.btSairClick();
        QCOMPARE(store.value(u"TotalRespostas"_s), storedAnswers);
    }

    // A store that fails at start-up is reported to the caller, but only after
    // a game has been prepared: Play works and counting starts from zero.
    void storeFailureAtStartStillPreparesAGame_data() {
        QTest::addColumn<QByteArray>("stored"); // empty: the store cannot be written
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("answersRead");
        QTest::newRow("TotalRespostas missing")
            << "[General]\nTotalRespostasCertas=5\n"_ba
            << u"Failed to get data for 'TotalRespostas'"_s << 0;
        QTest::newRow("TotalRespostasCertas missing")
            << "[General]\nTotalRespostas=9\n"_ba
            << u"Failed to get data for 'TotalRespostasCertas'"_s << 9;
        QTest::newRow("the store cannot be written")
            << QByteArray() << u"Failed to set data for 'TotalRespostas'"_s << 0;
    }

    void storeFailureAtStartStillPreparesAGame() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, message);
        QFETCH(int, answersRead);
        if (stored.isEmpty())
            store.blocked = true;
        else
            keep(store, stored);
        ProgramRun p(store);
        std::optional<QString> error;
        try {
            p.game.FormCreate();
        } catch (const mv::Error &e) {
            error = e.message();
        }
        QCOMPARE(error, message);
        QCOMPARE(p.view.take().mid(1), StatusStart + QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.game.TotalRespostas(), answersRead);
        QCOMPARE(p.game.TotalRespostasCertas(), 0);
        QCOMPARE(p.game.RespostasJogo(), 0);
        QCOMPARE(p.game.CertasJogo(), 0);

        p.game.btJogarClick();
        QCOMPARE(p.view.take(), questionShown(p.game.deck().SG2(), 0));
        QVERIFY(p.rightOption() > 0);
        p.answerRight();
        QCOMPARE(p.view.screen.state[1], u"Jogo: 1 / 1"_s);
        QCOMPARE(p.view.screen.state[2], u"Total: 1 / %1"_s.arg(answersRead + 1));
    }
};

QTEST_GUILESS_MAIN(TstGame)
#include "tst_game.moc"
