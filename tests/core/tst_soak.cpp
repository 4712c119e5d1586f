// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Ten thousand games in one run, played headless: every counter exact at the
// end. Under the sanitizer build the leak checker also proves nothing piles up.

#include "memory_store.h"
#include "program_run.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TstSoak : public QObject {
    Q_OBJECT

    mv::test::MemoryStore store_;

private Q_SLOTS:
    void tenThousandGamesCountExactly() {
        constexpr int Games = 10000;
        ProgramRun p(store_);
        p.game.FormCreate();
        std::int64_t answers = 0, rightCount = 0;
        for (int game = 0; game < Games; ++game) {
            p.game.btJogarClick();
            for (int question = 0; question < 20; ++question) {
                // A wrong click then, every other question, the right one.
                p.click(p.wrongOption(1));
                ++answers;
                if ((game + question) % 2 == 0) {
                    p.click(p.rightOption());
                    ++answers, ++rightCount;
                }
                p.game.ntOKClick();
            }
            QCOMPARE(p.game.NumPergunta(), 0);
            QVERIFY(!p.view.screen.game);
            p.view.operations.clear();
        }
        QCOMPARE(p.game.RespostasJogo(), answers);
        QCOMPARE(p.game.CertasJogo(), rightCount);
        QCOMPARE(p.view.screen.state[1], u"Jogo: %1 / %2"_s.arg(rightCount).arg(answers));
        p.game.btSairClick();
        QCOMPARE(store_.value(u"TotalRespostas"_s), QString::number(answers));
        QCOMPARE(store_.value(u"TotalRespostasCertas"_s), QString::number(rightCount));
    }
};

QTEST_GUILESS_MAIN(TstSoak)
#include "tst_soak.moc"
