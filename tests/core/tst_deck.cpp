// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "deck.h"
#include "fixed_random.h"
#include "random_source.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A deck dealt with a chosen generator: a fixed rule, or the real one.
struct Baralho {
    std::unique_ptr<mv::RandomSource> aleatorio;
    mv::Deck deck;

    explicit Baralho(std::unique_ptr<mv::RandomSource> a)
        : aleatorio(std::move(a)), deck(*aleatorio) {}

    void dar() {
        deck.Baralhar(mv::NumPaises);
        deck.PreencherBaralho();
        deck.PreencherPerguntas();
    }
};

std::unique_ptr<mv::RandomSource> gerador(const QString &nome) {
    if (nome == u"real")
        return std::make_unique<mv::ClockRandomSource>();
    if (nome == u"always 0")
        return std::make_unique<FixedRandom>(FixedRandom::Regra::SempreZero);
    if (nome == u"always m - 1")
        return std::make_unique<FixedRandom>(FixedRandom::Regra::SempreUltimo);
    return std::make_unique<FixedRandom>(FixedRandom::Regra::Ciclo);
}

const QStringList TodosOsGeradores{u"real"_s, u"always 0"_s, u"always m - 1"_s, u"cycling"_s};

bool ePermutacao(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != static_cast<int>(i))
            return false;
    return true;
}

QString celula(const mv::TextTable &t, int coluna, int linha) {
    return t.celula(coluna, linha);
}

} // namespace

class TstDeck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void baralharDealsAPermutation_data() {
        QTest::addColumn<QString>("geradorNome");
        QTest::addColumn<int>("n");
        for (const QString &g : TodosOsGeradores)
            QTest::addRow("%s, 197", qPrintable(g)) << g << 197;
        QTest::newRow("real, 1") << u"real"_s << 1;
        QTest::newRow("real, 2") << u"real"_s << 2;
        QTest::newRow("cycling, 5") << u"cycling"_s << 5;
    }

    void baralharDealsAPermutation() {
        QFETCH(QString, geradorNome);
        QFETCH(int, n);
        Baralho b(gerador(geradorNome));
        b.deck.Baralhar(n);
        QCOMPARE(b.deck.Ordem().size(), static_cast<std::size_t>(n));
        QVERIFY(ePermutacao(b.deck.Ordem()));
    }

    // Each call seeds once, before it draws, then takes one draw from a pool
    // that shrinks by one: 197, 196, ..., 1.
    void baralharSeedsThenDrawsFromAShrinkingPool() {
        FixedRandom aleatorio(FixedRandom::Regra::Ciclo);
        mv::Deck deck(aleatorio);
        std::vector<int> umaVez(1, 0);
        for (int m = mv::NumPaises; m >= 1; --m)
            umaVez.push_back(m);

        deck.Baralhar(mv::NumPaises);
        QCOMPARE(aleatorio.pedidos, umaVez);
        deck.Baralhar(mv::NumPaises);
        std::vector<int> duasVezes = umaVez;
        duasVezes.insert(duasVezes.end(), umaVez.begin(), umaVez.end());
        QCOMPARE(aleatorio.pedidos, duasVezes);
    }

    // Ordem[v] is the step at which country v left the pool, not the country
    // drawn at step v. Worked by hand for five countries.
    void baralharRecordsTheStepOfEachCountry_data() {
        QTest::addColumn<QString>("geradorNome");
        QTest::addColumn<std::vector<int>>("ordem");
        // Draws 0, 1, 2, 3 % 2, 4 % 1 take countries 0, 2, 4, 3, 1 in turn.
        QTest::newRow("cycling") << u"cycling"_s << std::vector<int>{0, 4, 1, 3, 2};
        QTest::newRow("always 0") << u"always 0"_s << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("always m - 1") << u"always m - 1"_s << std::vector<int>{4, 3, 2, 1, 0};
    }

    void baralharRecordsTheStepOfEachCountry() {
        QFETCH(QString, geradorNome);
        QFETCH(std::vector<int>, ordem);
        Baralho b(gerador(geradorNome));
        b.deck.Baralhar(5);
        QCOMPARE(b.deck.Ordem(), ordem);
    }

    // The real generator is seeded from the clock: two generators made one
    // after the other deal different decks, as two program runs do.
    void realGeneratorsDealDifferentDecks() {
        mv::ClockRandomSource a;
        mv::ClockRandomSource b;
        mv::Deck primeiro(a);
        mv::Deck segundo(b);
        primeiro.Baralhar(mv::NumPaises);
        segundo.Baralhar(mv::NumPaises);
        QVERIFY(primeiro.Ordem() != segundo.Ordem());
        const std::vector<int> antes = primeiro.Ordem();
        primeiro.Baralhar(mv::NumPaises);
        QVERIFY(primeiro.Ordem() != antes);
    }

    // The pool drawn always at its front or always at its back gives a known
    // deal: Ordem, the deck rows and the right position of every question.
    void fixedGeneratorsDealKnownDecks_data() {
        QTest::addColumn<QString>("geradorNome");
        QTest::addColumn<bool>("invertido"); // Ordem[v] = 196 - v instead of v
        QTest::addColumn<QString>("posicao");
        QTest::newRow("always 0") << u"always 0"_s << false << u"0"_s;
        QTest::newRow("always m - 1") << u"always m - 1"_s << true << u"3"_s;
    }

    void fixedGeneratorsDealKnownDecks() {
        QFETCH(QString, geradorNome);
        QFETCH(bool, invertido);
        QFETCH(QString, posicao);
        Baralho b(gerador(geradorNome));
        b.dar();
        const mv::TextTable &sg1 = b.deck.SG1();
        const mv::TextTable &sg2 = b.deck.SG2();
        for (int i = 0; i < mv::NumPaises; ++i) {
            const int pais = invertido ? mv::NumPaises - 1 - i : i;
            QCOMPARE(b.deck.Ordem()[static_cast<std::size_t>(i)], pais);
            QCOMPARE(celula(sg1, 0, i), mv::NomePais(pais));
            QCOMPARE(celula(sg1, 1, i), QString::number(pais));
            QCOMPARE(celula(sg2, 7, i), posicao);
            QCOMPARE(celula(sg2, 3 + posicao.toInt(), i), mv::NomePais(pais));
        }
    }

    void questionRowsOfferKnownOptions_data() {
        QTest::addColumn<QString>("geradorNome");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QStringList>("opcoes");
        QTest::newRow("always 0, row 0")
            << u"always 0"_s << 0
            << QStringList{u"Afeganist\u00e3o"_s, u"Benim"_s, u"Botsuana"_s, u"Burkina Faso"_s};
        QTest::newRow("always 0, row 100")
            << u"always 0"_s << 100
            << QStringList{u"Litu\u00e2nia"_s, u"Irlanda"_s, u"Hungria"_s, u"Guin\u00e9 Bissau"_s};
        // Deck row i holds country 196 - i; the right name goes to the last
        // option and the farthest wrong one (W30) to the first.
        QTest::newRow("always m - 1, row 0")
            << u"always m - 1"_s << 0
            << QStringList{u"Som\u00e1lia"_s, u"Taiwan"_s, u"Su\u00ed\u00e7a"_s,
                           u"Zimb\u00e1bue"_s};
        QTest::newRow("always m - 1, row 100")
            << u"always m - 1"_s << 100
            << QStringList{u"Noruega"_s, u"M\u00f3naco"_s, u"Nauru"_s, u"L\u00edbano"_s};
    }

    void questionRowsOfferKnownOptions() {
        QFETCH(QString, geradorNome);
        QFETCH(int, linha);
        QFETCH(QStringList, opcoes);
        Baralho b(gerador(geradorNome));
        b.dar();
        QStringList vistas;
        for (int c = 3; c <= 6; ++c)
            vistas << celula(b.deck.SG2(), c, linha);
        QCOMPARE(vistas, opcoes);
    }

    // Wrong answers come from deck rows 20, 25 and 30 away: ahead below row
    // 100, behind from row 100 on, so they always land on a dealt row.
    void wrongAnswersComeFromFixedDistances_data() {
        QTest::addColumn<int>("linha");
        QTest::addColumn<QList<int>>("linhasErradas");
        QTest::newRow("row 0") << 0 << QList<int>{20, 25, 30};
        QTest::newRow("row 99, last ahead") << 99 << QList<int>{119, 124, 129};
        QTest::newRow("row 100, first behind") << 100 << QList<int>{80, 75, 70};
        QTest::newRow("row 196") << 196 << QList<int>{176, 171, 166};
    }

    void wrongAnswersComeFromFixedDistances() {
        QFETCH(int, linha);
        QFETCH(QList<int>, linhasErradas);
        // Always 0 keeps the right answer in column 3 and the wrong ones in
        // distance order; the real generator must give the same four names.
        for (const QString &g : {u"always 0"_s, u"real"_s}) {
            Baralho b(gerador(g));
            b.dar();
            const mv::TextTable &sg1 = b.deck.SG1();
            const mv::TextTable &sg2 = b.deck.SG2();
            QStringList esperadas{celula(sg1, 0, linha)};
            for (int d : linhasErradas)
                esperadas << celula(sg1, 0, d);
            QStringList vistas;
            for (int c = 3; c <= 6; ++c)
                vistas << celula(sg2, c, linha);
            if (g == u"always 0") {
                QCOMPARE(vistas, esperadas);
            } else {
                std::sort(vistas.begin(), vistas.end());
                std::sort(esperadas.begin(), esperadas.end());
                QCOMPARE(vistas, esperadas);
            }
        }
    }

    // Where the right answer goes for each drawn position b: it swaps places
    // with the option in column 3 + b.
    void positionTableSwapsTheRightAnswerIn_data() {
        QTest::addColumn<int>("b");
        QTest::addColumn<QStringList>("disposicao"); // columns 3..6
        QTest::newRow("b = 0") << 0 << QStringList{u"R"_s, u"W20"_s, u"W25"_s, u"W30"_s};
        QTest::newRow("b = 1") << 1 << QStringList{u"W20"_s, u"R"_s, u"W25"_s, u"W30"_s};
        QTest::newRow("b = 2") << 2 << QStringList{u"W25"_s, u"W20"_s, u"R"_s, u"W30"_s};
        QTest::newRow("b = 3") << 3 << QStringList{u"W30"_s, u"W20"_s, u"W25"_s, u"R"_s};
    }

    void positionTableSwapsTheRightAnswerIn() {
        QFETCH(int, b);
        QFETCH(QStringList, disposicao);
        FixedRandom aleatorio(FixedRandom::Regra::Ciclo);
        mv::Deck deck(aleatorio);
        deck.Baralhar(mv::NumPaises);
        deck.PreencherBaralho();
        aleatorio.tiragens.clear();
        aleatorio.pedidos.clear();
        deck.PreencherPerguntas();

        // One draw from 0..3 per row, in row order, and nothing else.
        QCOMPARE(aleatorio.pedidos, std::vector<int>(mv::NumPaises, 4));
        const mv::TextTable &sg1 = deck.SG1();
        const mv::TextTable &sg2 = deck.SG2();
        int linhasComB = 0;
        for (int r = 0; r < mv::NumPaises; ++r) {
            QCOMPARE(celula(sg2, 7, r),
                     QString::number(aleatorio.tiragens[static_cast<std::size_t>(r)]));
            if (celula(sg2, 7, r).toInt() != b)
                continue;
            ++linhasComB;
            const int s = r < 100 ? 1 : -1;
            const QHash<QString, QString> nomes{{u"R"_s, celula(sg1, 0, r)},
                                                {u"W20"_s, celula(sg1, 0, r + s * 20)},
                                                {u"W25"_s, celula(sg1, 0, r + s * 25)},
                                                {u"W30"_s, celula(sg1, 0, r + s * 30)}};
            for (int c = 0; c < 4; ++c)
                QCOMPARE(celula(sg2, 3 + c, r), nomes.value(disposicao[c]));
        }
        QVERIFY(linhasComB > 40);
    }

    // What every dealt question row holds, whatever the generator.
    void everyQuestionRowIsConsistent_data() {
        QTest::addColumn<QString>("geradorNome");
        for (const QString &g : TodosOsGeradores)
            QTest::addRow("%s", qPrintable(g)) << g;
    }

    void everyQuestionRowIsConsistent() {
        QFETCH(QString, geradorNome);
        Baralho b(gerador(geradorNome));
        b.dar();
        const mv::TextTable &sg1 = b.deck.SG1();
        const mv::TextTable &sg2 = b.deck.SG2();
        QSet<QString> dadas;
        for (int r = 0; r < mv::NumPaises; ++r) {
            const int pais = b.deck.Ordem()[static_cast<std::size_t>(r)];
            QCOMPARE(celula(sg1, 0, r), mv::NomePais(pais));
            QCOMPARE(celula(sg1, 1, r), QString::number(pais));
            dadas.insert(celula(sg1, 0, r));

            QCOMPARE(celula(sg2, 0, r), celula(sg1, 0, r));
            QCOMPARE(celula(sg2, 1, r), celula(sg1, 1, r));
            bool ok = false;
            const int indice = celula(sg2, 1, r).toInt(&ok);
            QVERIFY(ok);
            QCOMPARE(mv::NomePais(indice), celula(sg2, 0, r));
            const int pos = celula(sg2, 7, r).toInt(&ok);
            QVERIFY(ok);
            QVERIFY(pos >= 0 && pos <= 3);
            QCOMPARE(celula(sg2, 3 + pos, r), celula(sg2, 0, r));
            const QSet<QString> opcoes{celula(sg2, 3, r), celula(sg2, 4, r), celula(sg2, 5, r),
                                       celula(sg2, 6, r)};
            QCOMPARE(opcoes.size(), 4);
        }
        QCOMPARE(dadas.size(), mv::NumPaises);
    }

    // Tables are rebuilt, never patched: text left from before disappears,
    // and the second deal of a deck is as clean as the first.
    void unusedCellsAreEmptyAfterEveryDeal() {
        Baralho b(gerador(u"real"_s));
        for (mv::TextTable *t : {&b.deck.SG1(), &b.deck.SG2()})
            for (int c = 0; c < t->colunas(); ++c)
                for (int r = 0; r < t->linhas(); ++r)
                    t->escrever(c, r, u"lixo %1 %2"_s.arg(c).arg(r));
        for (int vez = 0; vez < 2; ++vez) {
            b.dar();
            const mv::TextTable &sg1 = b.deck.SG1();
            const mv::TextTable &sg2 = b.deck.SG2();
            QCOMPARE(sg1.colunas(), 2);
            QCOMPARE(sg1.linhas(), 500);
            QCOMPARE(sg2.colunas(), 9);
            QCOMPARE(sg2.linhas(), 500);
            for (int r = 0; r < mv::NumPaises; ++r) {
                QVERIFY(celula(sg2, 2, r).isEmpty());
                QVERIFY(celula(sg2, 8, r).isEmpty());
            }
            for (const mv::TextTable *t : {&sg1, &sg2})
                for (int c = 0; c < t->colunas(); ++c)
                    for (int r = mv::NumPaises; r < t->linhas(); ++r)
                        QVERIFY2(t->celula(c, r).isEmpty(), qPrintable(u"%1,%2"_s.arg(c).arg(r)));
        }
    }

    void textTableAddressesColumnThenRow() {
        mv::TextTable t(2, 3);
        t.escrever(1, 2, u"x"_s);
        t.escrever(0, 1, u"y"_s);
        QCOMPARE(t.celula(1, 2), u"x"_s);
        QCOMPARE(t.celula(0, 1), u"y"_s);
        QVERIFY(t.celula(0, 2).isEmpty());
        QVERIFY(t.celula(1, 1).isEmpty());
        t.limpar();
        QVERIFY(t.celula(1, 2).isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.celula(2, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.celula(0, 3));
    }

    void realGeneratorStaysInRange() {
        mv::ClockRandomSource a;
        a.seedFromClock();
        for (int m : {1, 2, 4, 197}) {
            QSet<int> vistos;
            for (int i = 0; i < 10000; ++i) {
                const int v = a.uniform(m);
                QVERIFY(v >= 0 && v < m);
                vistos.insert(v);
            }
            QCOMPARE(vistos.size(), m); // every value comes up
        }
    }
};

QTEST_APPLESS_MAIN(TstDeck)
#include "tst_deck.moc"
