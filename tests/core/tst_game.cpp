// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "erro.h"
#include "fixed_random.h"
#include "game.h"
#include "partida.h"
#include "random_source.h"
#include "recording_view.h"
#include "score_store.h"
#include "store_fixture.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString SemResposta = u"MostrarMensagem Tens de escolher uma resposta"_s;
const QString FimDeJogo = u"MostrarMensagem Jogo terminado. Clica em Jogar para novo jogo"_s;

// What showing question row `linha` of the table asks of the view.
QStringList perguntaMostrada(const mv::TextTable &sg2, int linha) {
    QStringList ops{u"MostrarJogo"_s};
    for (int k = 1; k <= 4; ++k)
        ops << u"PintarOpcao %1 azul"_s.arg(k);
    ops << u"MostrarBandeira "_s + sg2.celula(1, linha);
    for (int k = 1; k <= 4; ++k)
        ops << u"EscreverOpcao %1 %2"_s.arg(k).arg(sg2.celula(k + 2, linha));
    return ops;
}

const QStringList InicioDoEstado{u"EscreverEstado 1 "_s, u"EscreverEstado 2 "_s};

QString totais(int certas, int respostas) {
    return u"[General]\nTotalRespostas=%1\nTotalRespostasCertas=%2\n"_s.arg(respostas).arg(certas);
}

} // namespace

class TstGame : public QObject {
    Q_OBJECT

    // Points XDG_CONFIG_HOME at a private folder before any store is used.
    mv::teste::PastaDeConfiguracao pasta;

private Q_SLOTS:
    void init() { pasta.apagarTudo(); }

    // Status first (credit, two empty score panels), then the store, then a
    // fresh game on the title screen; the scores stay empty until an OK.
    void formCreateShowsCreditThenTitle_data() {
        QTest::addColumn<QByteArray>("guardado");
        QTest::addColumn<int>("respostas");
        QTest::addColumn<int>("certas");
        QTest::newRow("first run") << QByteArray() << 0 << 0;
        QTest::newRow("later run") << totais(3, 8).toUtf8() << 8 << 3;
    }

    void formCreateShowsCreditThenTitle() {
        QFETCH(QByteArray, guardado);
        QFETCH(int, respostas);
        QFETCH(int, certas);
        if (!guardado.isEmpty())
            pasta.escrever(guardado);
        Partida p;
        p.jogo.FormCreate();
        const QStringList ops = p.view.tirar();
        QCOMPARE(ops.size(), 4);
        QVERIFY(ops[0].startsWith(u"EscreverEstado 0 "_s));
        QVERIFY(!p.view.ecra.estado[0].trimmed().isEmpty());
        QCOMPARE(ops.mid(1), InicioDoEstado + QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.jogo.TotalRespostas(), respostas);
        QCOMPARE(p.jogo.TotalRespostasCertas(), certas);
        QCOMPARE(p.jogo.RespostasJogo(), 0);
        QCOMPARE(p.jogo.CertasJogo(), 0);
        QCOMPARE(p.jogo.NumPergunta(), 0);
        QCOMPARE(pasta.valor(u"TotalRespostas"_s), QString::number(respostas));
        QCOMPARE(pasta.valor(u"TotalRespostasCertas"_s), QString::number(certas));

        // Clicks alone leave the score panels empty; the first OK fills them.
        p.jogo.btJogarClick();
        p.clicar(p.opcaoCerta());
        QVERIFY(p.view.ecra.estado[1].isEmpty());
        QVERIFY(p.view.ecra.estado[2].isEmpty());
        p.jogo.ntOKClick();
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 1 / 1"_s);
        QCOMPARE(p.view.ecra.estado[2], u"Total: %1 / %2"_s.arg(certas + 1).arg(respostas + 1));
    }

    void playShowsTheFirstRow_data() {
        QTest::addColumn<int>("regra");
        QTest::addColumn<int>("bandeira");
        QTest::addColumn<QStringList>("opcoes");
        QTest::addColumn<int>("certa");
        QTest::newRow("always 0") << int(FixedRandom::Regra::SempreZero) << 0
                                  << QStringList{u"Afeganist\u00e3o"_s, u"Benim"_s, u"Botsuana"_s,
                                                 u"Burkina Faso"_s}
                                  << 1;
        QTest::newRow("always m - 1")
            << int(FixedRandom::Regra::SempreUltimo) << 196
            << QStringList{u"Som\u00e1lia"_s, u"Taiwan"_s, u"Su\u00ed\u00e7a"_s, u"Zimb\u00e1bue"_s}
            << 4;
    }

    void playShowsTheFirstRow() {
        QFETCH(int, regra);
        QFETCH(int, bandeira);
        QFETCH(QStringList, opcoes);
        QFETCH(int, certa);
        Partida p(std::make_unique<FixedRandom>(static_cast<FixedRandom::Regra>(regra)));
        p.jogo.FormCreate();
        p.view.tirar();
        p.jogo.btJogarClick();
        QStringList esperadas{u"MostrarJogo"_s};
        for (int k = 1; k <= 4; ++k)
            esperadas << u"PintarOpcao %1 azul"_s.arg(k);
        esperadas << u"MostrarBandeira %1"_s.arg(bandeira);
        for (int k = 1; k <= 4; ++k)
            esperadas << u"EscreverOpcao %1 %2"_s.arg(k).arg(opcoes[k - 1]);
        QCOMPARE(p.view.tirar(), esperadas);
        QCOMPARE(p.jogo.PosCerta(), certa - 1);

        // The option that names the flag is the one judged right.
        p.clicar(certa);
        p.jogo.ntOKClick();
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 1 / 1"_s);
    }

    // Every click is an answer, right or wrong on its own; OK judges the last.
    void everyClickCountsAndOkJudgesTheLast_data() {
        QTest::addColumn<QString>("cliques");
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
        QFETCH(QString, cliques);
        pasta.escrever(totais(10, 20).toUtf8());
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        for (const QChar c : cliques) {
            const int k = c == u'C' ? p.opcaoCerta() : p.opcaoErrada(c == u'E' ? 1 : 2);
            p.view.tirar();
            p.clicar(k);
            const QStringList ops = p.view.tirar();
            // The clicked option turns yellow first, then the others sky blue.
            QStringList pinturas{u"PintarOpcao %1 amarelo"_s.arg(k)};
            for (int j = 1; j <= 4; ++j) {
                if (j != k)
                    pinturas << u"PintarOpcao %1 azul"_s.arg(j);
            }
            QCOMPARE(ops, pinturas);
            QVERIFY(p.view.ecra.estado[1].isEmpty());
            QVERIFY(p.view.ecra.estado[2].isEmpty());
        }
        const int respostas = static_cast<int>(cliques.size());
        const int certas = static_cast<int>(cliques.count(u'C'));
        const bool ultimaCerta = cliques.endsWith(u'C');
        QCOMPARE(p.jogo.RespostasJogo(), respostas);
        QCOMPARE(p.jogo.CertasJogo(), certas);
        QCOMPARE(p.jogo.TotalRespostas(), 20 + respostas);
        QCOMPARE(p.jogo.TotalRespostasCertas(), 10 + certas);

        p.jogo.ntOKClick();
        QStringList esperadas{
            u"EscreverEstado 1 Jogo: %1 / %2"_s.arg(certas).arg(respostas),
            u"EscreverEstado 2 Total: %1 / %2"_s.arg(10 + certas).arg(20 + respostas),
            ultimaCerta ? u"MostrarVeredicto certa"_s : u"MostrarVeredicto errada"_s,
            u"Pausar 1000"_s, u"EsconderVeredicto"_s};
        esperadas << perguntaMostrada(p.jogo.deck().SG2(), 1);
        QCOMPARE(p.view.tirar(), esperadas);
        QCOMPARE(p.jogo.NumPergunta(), 1);
        QVERIFY(!p.jogo.Respondeu());
    }

    // OK before any click: the scores are refreshed, the player is told to
    // choose, and neither the question nor any counter moves.
    void okWithoutAnAnswerAsksForOne_data() {
        QTest::addColumn<int>("jaRespondidas");
        QTest::newRow("first question") << 0;
        QTest::newRow("after a judged answer") << 1;
        QTest::newRow("after five judged answers") << 5;
    }

    void okWithoutAnAnswerAsksForOne() {
        QFETCH(int, jaRespondidas);
        pasta.escrever(totais(1, 2).toUtf8());
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        for (int i = 0; i < jaRespondidas; ++i)
            p.responderCerto();
        const RecordingView::Ecra antes = p.view.ecra;
        p.view.tirar();

        p.jogo.ntOKClick();
        QCOMPARE(
            p.view.tirar(),
            (QStringList{
                u"EscreverEstado 1 Jogo: %1 / %1"_s.arg(jaRespondidas),
                u"EscreverEstado 2 Total: %1 / %2"_s.arg(1 + jaRespondidas).arg(2 + jaRespondidas),
                SemResposta}));
        QCOMPARE(p.jogo.NumPergunta(), jaRespondidas);
        QCOMPARE(p.jogo.RespostasJogo(), jaRespondidas);
        QCOMPARE(p.jogo.TotalRespostas(), 2 + jaRespondidas);
        QCOMPARE(p.view.ecra.bandeira, antes.bandeira);
        QCOMPARE(p.view.ecra.opcoes, antes.opcoes);

        // The same question then goes on as usual.
        p.responderCerto();
        QCOMPARE(p.jogo.NumPergunta(), jaRespondidas + 1);
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: %1 / %1"_s.arg(jaRespondidas + 1));
    }

    // The twentieth judged OK loads row 20, then goes back to the title with a
    // fresh deck and says the game is over; Play then starts the new table.
    void twentiethJudgedOkEndsTheGame() {
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        for (int i = 1; i <= 19; ++i) {
            p.clicarPorGuiao(i % 2 ? u'C' : u'E');
            p.view.tirar();
            p.jogo.ntOKClick();
            QVERIFY(!p.view.tirar().contains(FimDeJogo));
            QCOMPARE(p.jogo.NumPergunta(), i);
            QVERIFY(p.view.ecra.jogo);
        }
        const std::vector<int> ordemAntiga = p.jogo.deck().Ordem();
        const QStringList linha20 = perguntaMostrada(p.jogo.deck().SG2(), 20);
        p.clicarPorGuiao(u'E');
        p.view.tirar();

        p.jogo.ntOKClick();
        QStringList esperadas{u"EscreverEstado 1 Jogo: 10 / 20"_s,
                              u"EscreverEstado 2 Total: 10 / 20"_s, u"MostrarVeredicto errada"_s,
                              u"Pausar 1000"_s, u"EsconderVeredicto"_s};
        esperadas << linha20 << u"MostrarTitulo"_s << FimDeJogo;
        QCOMPARE(p.view.tirar(), esperadas);
        QCOMPARE(p.jogo.NumPergunta(), 0);
        QVERIFY(!p.view.ecra.jogo);
        QVERIFY(p.jogo.deck().Ordem() != ordemAntiga);
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 10 / 20"_s);

        p.jogo.btJogarClick();
        QCOMPARE(p.view.tirar(), perguntaMostrada(p.jogo.deck().SG2(), 0));
    }

    // The run counters are not reset between games.
    void twoWholeGamesOfRightAnswers() {
        Partida p;
        p.jogo.FormCreate();
        p.view.tirar();
        for (int jogo = 0; jogo < 2; ++jogo) {
            p.jogo.btJogarClick();
            for (int i = 0; i < 20; ++i)
                p.responderCerto();
        }
        QCOMPARE(p.view.tirar().count(FimDeJogo), 2);
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 40 / 40"_s);
        QCOMPARE(p.view.ecra.estado[2], u"Total: 40 / 40"_s);
        QVERIFY(!p.view.ecra.jogo);
    }

    // Stop starts again at the first question of a new deck, with no message;
    // what was counted stays counted and the status bar is left alone.
    void stopKeepsCountsAndStatus() {
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        for (int i = 0; i < 3; ++i)
            p.responderCerto();
        p.clicarPorGuiao(u'C'); // counted, never judged
        const std::vector<int> ordemAntiga = p.jogo.deck().Ordem();
        const auto estado = p.view.ecra.estado;
        p.view.tirar();

        p.jogo.btPararClick();
        QCOMPARE(p.view.tirar(), QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.view.ecra.estado, estado);
        QCOMPARE(p.jogo.NumPergunta(), 0);
        QCOMPARE(p.jogo.RespostasJogo(), 4);
        QCOMPARE(p.jogo.CertasJogo(), 4);
        QVERIFY(p.jogo.deck().Ordem() != ordemAntiga);

        p.jogo.btJogarClick();
        QCOMPARE(p.view.tirar(), perguntaMostrada(p.jogo.deck().SG2(), 0));
        p.responderCerto();
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 5 / 5"_s);
    }

    void listOpensTheFlagListAndChangesNothing() {
        Partida p;
        p.jogo.FormCreate();
        const std::vector<int> ordem = p.jogo.deck().Ordem();
        p.view.tirar();
        p.jogo.btCheckClick();
        QCOMPARE(p.view.tirar(), QStringList{u"AbrirLista"_s});
        QCOMPARE(p.jogo.deck().Ordem(), ordem);
        QCOMPARE(p.jogo.NumPergunta(), 0);
        QCOMPARE(p.jogo.RespostasJogo(), 0);
    }

    // Each end of the run writes the totals once: whatever end comes after the
    // first writes nothing more, even into a store that has gone missing.
    void theRunIsStoredOnce_data() {
        QTest::addColumn<QString>("fim");
        QTest::addColumn<QStringList>("ops");
        QTest::newRow("Exit") << u"sair"_s << QStringList{u"Terminar"_s};
        QTest::newRow("close") << u"fechar"_s << QStringList{};
        QTest::newRow("session ends") << u"sessao"_s << QStringList{};
    }

    void theRunIsStoredOnce() {
        QFETCH(QString, fim);
        QFETCH(QStringList, ops);
        pasta.escrever(totais(50, 100).toUtf8());
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        p.responderCerto();
        p.clicarPorGuiao(u'E');
        p.view.tirar();
        const auto terminar = [&](const QString &como) {
            if (como == u"sair")
                p.jogo.btSairClick();
            else if (como == u"fechar")
                p.jogo.FormClose();
            else
                p.jogo.SessaoTerminada();
        };

        terminar(fim);
        QCOMPARE(p.view.tirar(), ops);
        QCOMPARE(pasta.valor(u"TotalRespostas"_s), u"102"_s);
        QCOMPARE(pasta.valor(u"TotalRespostasCertas"_s), u"51"_s);

        pasta.apagarTudo();
        p.jogo.FormClose(); // Qt closes the main window after Exit too
        p.jogo.SessaoTerminada();
        QVERIFY(!pasta.existe());
        QVERIFY(p.view.tirar().isEmpty());
    }

    // A write that fails leaves the program open with its totals; the next
    // Exit or close tries again.
    void aFailedWriteKeepsTheProgramOpen_data() {
        QTest::addColumn<bool>("sair");
        QTest::newRow("Exit") << true;
        QTest::newRow("close") << false;
    }

    void aFailedWriteKeepsTheProgramOpen() {
        QFETCH(bool, sair);
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        p.responderCerto();
        pasta.bloquear();
        p.view.tirar();

        std::optional<QString> erro;
        try {
            sair ? p.jogo.btSairClick() : p.jogo.FormClose();
        } catch (const mv::Erro &e) {
            erro = e.mensagem();
        }
        QCOMPARE(erro, u"Failed to set data for 'TotalRespostas'"_s);
        QVERIFY(p.view.tirar().isEmpty());
        QCOMPARE(p.jogo.TotalRespostas(), 1);

        pasta.apagarTudo();
        sair ? p.jogo.btSairClick() : p.jogo.FormClose();
        QCOMPARE(p.view.tirar(), sair ? QStringList{u"Terminar"_s} : QStringList{});
        QCOMPARE(pasta.valor(u"TotalRespostas"_s), u"1"_s);
        QCOMPARE(pasta.valor(u"TotalRespostasCertas"_s), u"1"_s);
    }

    // The totals are 32-bit and unbounded: they wrap like two's complement.
    void totalsWrapAt32Bits_data() {
        QTest::addColumn<QString>("respostas");
        QTest::addColumn<QString>("certas");
        QTest::addColumn<QChar>("clique");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("gravado"); // TotalRespostas after Exit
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
        QFETCH(QString, respostas);
        QFETCH(QString, certas);
        QFETCH(QChar, clique);
        QFETCH(QString, total);
        QFETCH(QString, gravado);
        pasta.escrever(
            u"[General]\nTotalRespostas=%1\nTotalRespostasCertas=%2\n"_s.arg(respostas, certas)
                .toUtf8());
        Partida p;
        p.jogo.FormCreate();
        p.jogo.btJogarClick();
        p.clicarPorGuiao(clique);
        p.jogo.ntOKClick();
        QCOMPARE(p.view.ecra.estado[2], total);
        p.jogo.btSairClick();
        QCOMPARE(pasta.valor(u"TotalRespostas"_s), gravado);
    }

    // A store that fails at start-up is reported to the caller, but only after
    // a game has been prepared: Play works and counting starts from zero.
    void storeFailureAtStartStillPreparesAGame_data() {
        QTest::addColumn<QByteArray>("guardado"); // empty: the store cannot be made
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("respostasLidas");
        QTest::newRow("TotalRespostas missing")
            << "[General]\nTotalRespostasCertas=5\n"_ba
            << u"Failed to get data for 'TotalRespostas'"_s << 0;
        QTest::newRow("TotalRespostasCertas missing")
            << "[General]\nTotalRespostas=9\n"_ba
            << u"Failed to get data for 'TotalRespostasCertas'"_s << 9;
        QTest::newRow("store folder is a file")
            << QByteArray() << u"Failed to set data for 'TotalRespostas'"_s << 0;
    }

    void storeFailureAtStartStillPreparesAGame() {
        QFETCH(QByteArray, guardado);
        QFETCH(QString, mensagem);
        QFETCH(int, respostasLidas);
        if (guardado.isEmpty())
            pasta.bloquear();
        else
            pasta.escrever(guardado);
        Partida p;
        std::optional<QString> erro;
        try {
            p.jogo.FormCreate();
        } catch (const mv::Erro &e) {
            erro = e.mensagem();
        }
        QCOMPARE(erro, mensagem);
        QCOMPARE(p.view.tirar().mid(1), InicioDoEstado + QStringList{u"MostrarTitulo"_s});
        QCOMPARE(p.jogo.TotalRespostas(), respostasLidas);
        QCOMPARE(p.jogo.TotalRespostasCertas(), 0);
        QCOMPARE(p.jogo.RespostasJogo(), 0);
        QCOMPARE(p.jogo.CertasJogo(), 0);

        p.jogo.btJogarClick();
        QCOMPARE(p.view.tirar(), perguntaMostrada(p.jogo.deck().SG2(), 0));
        QVERIFY(p.opcaoCerta() > 0);
        p.responderCerto();
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: 1 / 1"_s);
        QCOMPARE(p.view.ecra.estado[2], u"Total: 1 / %1"_s.arg(respostasLidas + 1));
    }
};

QTEST_GUILESS_MAIN(TstGame)
#include "tst_game.moc"
