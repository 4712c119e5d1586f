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
struct Deal {
    std::unique_ptr<mv::RandomSource> random;
    mv::Deck deck;

    explicit Deal(std::unique_ptr<mv::RandomSource> a) : random(std::move(a)), deck(*random) {}

    void deal() {
        deck.Baralhar(mv::NumPaises);
        deck.PreencherBaralho();
        deck.PreencherPerguntas();
    }
};

std::unique_ptr<mv::RandomSource> generator(const QString &name) {
    if (name == u"real")
        return std::make_unique<mv::ClockRandomSource>();
    if (name == u"always 0")
        return std::make_unique<FixedRandom>(FixedRandom::Rule::AlwaysZero);
    if (name == u"always m - 1")
        return std::make_unique<FixedRandom>(FixedRandom::Rule::AlwaysLast);
    return std::make_unique<FixedRandom>(FixedRandom::Rule::Cycle);
}

const QStringList AllGenerators{u"real"_s, u"always 0"_s, u"always m - 1"_s, u"cycling"_s};

bool isPermutation(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] != static_cast<int>(i))
            return false;
    return true;
}

QString cell(const mv::TextTable &t, int column, int row) {
    return t.cell(column, row);
}

} // namespace

class TstDeck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shuffleDealsAPermutation_data() {
        QTest::addColumn<QString>("generatorName");
        QTest::addColumn<int>("n");
        for (const QString &g : AllGenerators)
            QTest::addRow("%s, 197", qPrintable(g)) << g << 197;
        QTest::newRow("real, 1") << u"real"_s << 1;
        QTest::newRow("real, 2") << u"real"_s << 2;
        QTest::newRow("cycling, 5") << u"cycling"_s << 5;
    }

    void shuffleDealsAPermutation() {
        QFETCH(QString, generatorName);
        QFETCH(int, n);
        Deal b(generator(generatorName));
        b.deck.Baralhar(n);
        QCOMPARE(b.deck.Ordem().size(), static_cast<std::size_t>(n));
        QVERIFY(isPermutation(b.deck.Ordem()));
    }

    // Each call seeds once, before it draws, then takes one draw from a pool
    // that shrinks by one: 197, 196, ..., 1.
    void shuffleSeedsThenDrawsFromAShrinkingPool() {
        FixedRandom random(FixedRandom::Rule::Cycle);
        mv::Deck deck(random);
        std::vector<int> seededOnce(1, 0);
        for (int m = mv::NumPaises; m >= 1; --m)
            seededOnce.push_back(m);

        deck.Baralhar(mv::NumPaises);
        QCOMPARE(random.requests, seededOnce);
        deck.Baralhar(mv::NumPaises);
        std::vector<int> twice = seededOnce;
        twice.insert(twice.end(), seededOnce.begin(), seededOnce.end());
        QCOMPARE(random.requests, twice);
    }

    // Ordem[v] is the step at which country v left the pool, not the country
    // drawn at step v. Worked by hand for five countries.
    void shuffleRecordsTheStepOfEachCountry_data() {
        QTest::addColumn<QString>("generatorName");
        QTest::addColumn<std::vector<int>>("order");
        // Draws 0, 1, 2, 3 % 2, 4 % 1 take countries 0, 2, 4, 3, 1 in turn.
        QTest::newRow("cycling") << u"cycling"_s << std::vector<int>{0, 4, 1, 3, 2};
        QTest::newRow("always 0") << u"always 0"_s << std::vector<int>{0, 1, 2, 3, 4};
        QTest::newRow("always m - 1") << u"always m - 1"_s << std::vector<int>{4, 3, 2, 1, 0};
    }

    void shuffleRecordsTheStepOfEachCountry() {
        QFETCH(QString, generatorName);
        QFETCH(std::vector<int>, order);
        Deal b(generator(generatorName));
        b.deck.Baralhar(5);
        QCOMPARE(b.deck.Ordem(), order);
    }

    // The real generator is seeded from the clock: two generators made one
    // after the other deal different decks, as two program runs do.
    void realGeneratorsDealDifferentDecks() {
        mv::ClockRandomSource a;
        mv::ClockRandomSource b;
        mv::Deck first(a);
        mv::Deck second(b);
        first.Baralhar(mv::NumPaises);
        second.Baralhar(mv::NumPaises);
        QVERIFY(first.Ordem() != second.Ordem());
        const std::vector<int> before = first.Ordem();
        first.Baralhar(mv::NumPaises);
        QVERIFY(first.Ordem() != before);
    }

    // The pool drawn always at its front or always at its back gives a known
    // deal: Ordem, the deck rows and the right position of every question.
    void fixedGeneratorsDealKnownDecks_data() {
        QTest::addColumn<QString>("generatorName");
        QTest::addColumn<bool>("reversed"); // Ordem[v] = 196 - v instead of v
        QTest::addColumn<QString>("position");
        QTest::newRow("always 0") << u"always 0"_s << false << u"0"_s;
        QTest::newRow("always m - 1") << u"always m - 1"_s << true << u"3"_s;
    }

    void fixedGeneratorsDealKnownDecks() {
        QFETCH(QString, generatorName);
        QFETCH(bool, reversed);
        QFETCH(QString, position);
        Deal b(generator(generatorName));
        b.deal();
        const mv::TextTable &sg1 = b.deck.SG1();
        const mv::TextTable &sg2 = b.deck.SG2();
        for (int i = 0; i < mv::NumPaises; ++i) {
            const int country = reversed ? mv::NumPaises - 1 - i : i;
            QCOMPARE(b.deck.Ordem()[static_cast<std::size_t>(i)], country);
            QCOMPARE(cell(sg1, mv::DeckColumn::Name, i), mv::countryName(country));
            QCOMPARE(cell(sg1, mv::DeckColumn::Index, i), QString::number(country));
            QCOMPARE(cell(sg2, mv::QuestionColumn::RightPosition, i), position);
            QCOMPARE(cell(sg2, mv::QuestionColumn::option(1 + position.toInt()), i),
                     mv::countryName(country));
        }
    }

    void questionRowsOfferKnownOptions_data() {
        QTest::addColumn<QString>("generatorName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("options");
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
        QFETCH(QString, generatorName);
        QFETCH(int, row);
        QFETCH(QStringList, options);
        Deal b(generator(generatorName));
        b.deal();
        QStringList seen;
        for (int k = 1; k <= 4; ++k)
            seen << cell(b.deck.SG2(), mv::QuestionColumn::option(k), row);
        QCOMPARE(seen, options);
    }

    // Wrong answers come from deck rows 20, 25 and 30 away: ahead below row
    // 100, behind from row 100 on, so they always land on a dealt row.
    void wrongAnswersComeFromFixedDistances_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("wrongRows");
        QTest::newRow("row 0") << 0 << QList<int>{20, 25, 30};
        QTest::newRow("row 99, last ahead") << 99 << QList<int>{119, 124, 129};
        QTest::newRow("row 100, first behind") << 100 << QList<int>{80, 75, 70};
        QTest::newRow("row 196") << 196 << QList<int>{176, 171, 166};
    }

    void wrongAnswersComeFromFixedDistances() {
        QFETCH(int, row);
        QFETCH(QList<int>, wrongRows);
        // Always 0 keeps the right answer as option 1 and the wrong ones in
        // distance order; the real generator must give the same four names.
        for (const QString &g : {u"always 0"_s, u"real"_s}) {
            Deal b(generator(g));
            b.deal();
            const mv::TextTable &sg1 = b.deck.SG1();
            const mv::TextTable &sg2 = b.deck.SG2();
            QStringList expected{cell(sg1, mv::DeckColumn::Name, row)};
            for (int d : wrongRows)
                expected << cell(sg1, mv::DeckColumn::Name, d);
            QStringList seen;
            for (int k = 1; k <= 4; ++k)
                seen << cell(sg2, mv::QuestionColumn::option(k), row);
            if (g == u"always 0") {
                QCOMPARE(seen, expected);
            } else {
                std::sort(seen.begin(), seen.end());
                std::sort(expected.begin(), expected.end());
                QCOMPARE(seen, expected);
            }
        }
    }

    // Where the right answer goes for each drawn position b: it swaps places
    // with option 1 + b.
    void positionTableSwapsTheRightAnswerIn_data() {
        QTest::addColumn<int>("b");
        QTest::addColumn<QStringList>("arrangement"); // options 1 to 4
        QTest::newRow("b = 0") << 0 << QStringList{u"R"_s, u"W20"_s, u"W25"_s, u"W30"_s};
        QTest::newRow("b = 1") << 1 << QStringList{u"W20"_s, u"R"_s, u"W25"_s, u"W30"_s};
        QTest::newRow("b = 2") << 2 << QStringList{u"W25"_s, u"W20"_s, u"R"_s, u"W30"_s};
        QTest::newRow("b = 3") << 3 << QStringList{u"W30"_s, u"W20"_s, u"W25"_s, u"R"_s};
    }

    void positionTableSwapsTheRightAnswerIn() {
        QFETCH(int, b);
        QFETCH(QStringList, arrangement);
        FixedRandom random(FixedRandom::Rule::Cycle);
        mv::Deck deck(random);
        deck.Baralhar(mv::NumPaises);
        deck.PreencherBaralho();
        random.draws.clear();
        random.requests.clear();
        deck.PreencherPerguntas();

        // One draw from 0..3 per row, in row order, and nothing else.
        QCOMPARE(random.requests, std::vector<int>(mv::NumPaises, 4));
        const mv::TextTable &sg1 = deck.SG1();
        const mv::TextTable &sg2 = deck.SG2();
        int rowsWithB = 0;
        for (int r = 0; r < mv::NumPaises; ++r) {
            QCOMPARE(cell(sg2, mv::QuestionColumn::RightPosition, r),
                     QString::number(random.draws[static_cast<std::size_t>(r)]));
            if (cell(sg2, mv::QuestionColumn::RightPosition, r).toInt() != b)
                continue;
            ++rowsWithB;
            const int s = r < 100 ? 1 : -1;
            const QHash<QString, QString> names{
                {u"R"_s, cell(sg1, mv::DeckColumn::Name, r)},
                {u"W20"_s, cell(sg1, mv::DeckColumn::Name, r + s * 20)},
                {u"W25"_s, cell(sg1, mv::DeckColumn::Name, r + s * 25)},
                {u"W30"_s, cell(sg1, mv::DeckColumn::Name, r + s * 30)}};
            for (int c = 0; c < 4; ++c)
                QCOMPARE(cell(sg2, mv::QuestionColumn::option(1 + c), r),
                         names.value(arrangement[c]));
        }
        QVERIFY(rowsWithB > 40);
    }

    // What every dealt question row holds, whatever the generator.
    void everyQuestionRowIsConsistent_data() {
        QTest::addColumn<QString>("generatorName");
        for (const QString &g : AllGenerators)
            QTest::addRow("%s", qPrintable(g)) << g;
    }

    void everyQuestionRowIsConsistent() {
        QFETCH(QString, generatorName);
        Deal b(generator(generatorName));
        b.deal();
        const mv::TextTable &sg1 = b.deck.SG1();
        const mv::TextTable &sg2 = b.deck.SG2();
        QSet<QString> given;
        for (int r = 0; r < mv::NumPaises; ++r) {
            const int country = b.deck.Ordem()[static_cast<std::size_t>(r)];
            QCOMPARE(cell(sg1, mv::DeckColumn::Name, r), mv::countryName(country));
            QCOMPARE(cell(sg1, mv::DeckColumn::Index, r), QString::number(country));
            given.insert(cell(sg1, mv::DeckColumn::Name, r));

            QCOMPARE(cell(sg2, mv::QuestionColumn::RightName, r),
                     cell(sg1, mv::DeckColumn::Name, r));
            QCOMPARE(cell(sg2, mv::QuestionColumn::RightIndex, r),
                     cell(sg1, mv::DeckColumn::Index, r));
            bool ok = false;
            const int index = cell(sg2, mv::QuestionColumn::RightIndex, r).toInt(&ok);
            QVERIFY(ok);
            QCOMPARE(mv::countryName(index), cell(sg2, mv::QuestionColumn::RightName, r));
            const int pos = cell(sg2, mv::QuestionColumn::RightPosition, r).toInt(&ok);
            QVERIFY(ok);
            QVERIFY(pos >= 0 && pos <= 3);
            QCOMPARE(cell(sg2, mv::QuestionColumn::option(1 + pos), r),
                     cell(sg2, mv::QuestionColumn::RightName, r));
            const QSet<QString> options{cell(sg2, mv::QuestionColumn::option(1), r),
                                        cell(sg2, mv::QuestionColumn::option(2), r),
                                        cell(sg2, mv::QuestionColumn::option(3), r),
                                        cell(sg2, mv::QuestionColumn::option(4), r)};
            QCOMPARE(options.size(), 4);
        }
        QCOMPARE(given.size(), mv::NumPaises);
    }

    // Tables are rebuilt, never patched: text left from before disappears,
    // and the second deal of a deck is as clean as the first.
    void unusedCellsAreEmptyAfterEveryDeal() {
        Deal b(generator(u"real"_s));
        for (mv::TextTable *t : {&b.deck.SG1(), &b.deck.SG2()})
            for (int c = 0; c < t->columns(); ++c)
                for (int r = 0; r < t->rows(); ++r)
                    t->write(c, r, u"lixo %1 %2"_s.arg(c).arg(r));
        for (int turn = 0; turn < 2; ++turn) {
            b.deal();
            const mv::TextTable &sg1 = b.deck.SG1();
            const mv::TextTable &sg2 = b.deck.SG2();
            QCOMPARE(sg1.columns(), 2);
            QCOMPARE(sg1.rows(), 500);
            QCOMPARE(sg2.columns(), 9);
            QCOMPARE(sg2.rows(), 500);
            for (int r = 0; r < mv::NumPaises; ++r) {
                QVERIFY(cell(sg2, 2, r).isEmpty());
                QVERIFY(cell(sg2, 8, r).isEmpty());
            }
            for (const mv::TextTable *t : {&sg1, &sg2})
                for (int c = 0; c < t->columns(); ++c)
                    for (int r = mv::NumPaises; r < t->rows(); ++r)
                        QVERIFY2(t->cell(c, r).isEmpty(), qPrintable(u"%1,%2"_s.arg(c).arg(r)));
        }
    }

    void textTableAddressesColumnThenRow() {
        mv::TextTable t(2, 3);
        t.write(1, 2, u"x"_s);
        t.write(0, 1, u"y"_s);
        QCOMPARE(t.cell(1, 2), u"x"_s);
        QCOMPARE(t.cell(0, 1), u"y"_s);
        QVERIFY(t.cell(0, 2).isEmpty());
        QVERIFY(t.cell(1, 1).isEmpty());
        t.clear();
        QVERIFY(t.cell(1, 2).isEmpty());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.cell(2, 0));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, t.cell(0, 3));
    }

    void realGeneratorStaysInRange() {
        mv::ClockRandomSource a;
        a.seedFromClock();
        for (int m : {1, 2, 4, 197}) {
            QSet<int> seen;
            for (int i = 0; i < 10000; ++i) {
                const int v = a.uniform(m);
                QVERIFY(v >= 0 && v < m);
                seen.insert(v);
            }
            QCOMPARE(seen.size(), m); // every value comes up
        }
    }
};

QTEST_APPLESS_MAIN(TstDeck)
#include "tst_deck.moc"
