// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Ten thousand games in one run, played headless: every counter exact at the
// end. Under the sanitizer build the leak checker also proves nothing piles up.

#include "program_run.h"
#include "store_fixture.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestSoak : public QObject {
    Q_OBJECT

    mv::teste::PastaDeConfiguracao config_;

private Q_SLOTS:
    void tenThousandGamesCountExactly() {
        constexpr int Jogos = 10000;
        Partida p;
        p.jogo.FormCreate();
        std::int64_t respostas = 0, certas = 0;
        for (int jogo = 0; jogo < Jogos; ++jogo) {
            p.jogo.btJogarClick();
            for (int pergunta = 0; pergunta < 20; ++pergunta) {
                // A wrong click then, every other question, the right one.
                p.clicar(p.opcaoErrada(1));
                ++respostas;
                if ((jogo + pergunta) % 2 == 0) {
                    p.clicar(p.opcaoCerta());
                    ++respostas, ++certas;
                }
                p.jogo.ntOKClick();
            }
            QCOMPARE(p.jogo.NumPergunta(), 0);
            QVERIFY(!p.view.ecra.jogo);
            p.view.operacoes.clear();
        }
        QCOMPARE(p.jogo.RespostasJogo(), respostas);
        QCOMPARE(p.jogo.CertasJogo(), certas);
        QCOMPARE(p.view.ecra.estado[1], u"Jogo: %1 / %2"_s.arg(certas).arg(respostas));
        p.jogo.btSairClick();
        QCOMPARE(config_.valor(u"TotalRespostas"_s), QString::number(respostas));
        QCOMPARE(config_.valor(u"TotalRespostasCertas"_s), QString::number(certas));
    }
};

QTEST_GUILESS_MAIN(TestSoak)
#include "tst_soak.moc"
