// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "narrowing.h"
#include "narrowing_cases.h"
#include "narrowing_model.h"

#include <QTest>

// The flag list's order and filter, on the narrowing alone.
namespace {

using mv::cases::characters;

// The filter box: its text, with the change event running the narrowing on
// every change, as the list window wires it.
class FilterBox {
public:
    explicit FilterBox(mv::Narrowing &n) : n_(n) {}

    void applyEdit(const QString &edit) {
        const QString rest = edit.mid(2);
        if (edit.startsWith(QLatin1String("t:"))) {
            for (const QString &c : characters(rest))
                change(text_ + c);
        } else if (edit.startsWith(QLatin1String("p:"))) {
            change(text_ + rest);
        } else if (edit.startsWith(QLatin1String("i:"))) {
            QString start;
            for (const QString &c : characters(rest)) {
                start += c;
                change(start + text_.mid(start.size() - c.size()));
            }
        } else if (edit == QLatin1String("b")) {
            const QStringList cs = characters(text_);
            change(text_.chopped(cs.isEmpty() ? 0 : cs.last().size()));
        } else if (edit == QLatin1String("x")) {
            change(QString());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown edit ") + edit));
        }
    }

    const QString &text() const { return text_; }

private:
    void change(const QString &updated) {
        if (updated == text_)
            return;
        text_ = updated;
        n_.NarrowDown(text_);
    }

    mv::Narrowing &n_;
    QString text_;
};

QStringList namesInView(const mv::Narrowing &n) {
    QStringList names;
    for (int row : n.inView())
        names << n.text(row).trimmed();
    return names;
}

int rowOf(const mv::Narrowing &n, const QString &name) {
    for (int row = 0; row < n.rows(); ++row)
        if (n.text(row) == mv::listCellText(name))
            return row;
    return -1;
}

} // namespace

class TstNarrowing : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsWithEveryRowInNameOrder() {
        mv::Narrowing n(mv::catalogueCellTexts());
        QCOMPARE(n.rows(), 197);
        QCOMPARE(n.inView().size(), std::size_t{197});
        for (int i = 0; i < 197; ++i)
            QCOMPARE(n.inView()[static_cast<std::size_t>(i)], i);
        QCOMPARE(n.text(0), QStringLiteral("  Afeganistão"));
        QCOMPARE(n.text(196), QStringLiteral("  Zâmbia"));
        QVERIFY(n.levels().empty());
        QVERIFY(n.appliedFilter().isEmpty());
    }

    void eachRowKeepsItsCountry() {
        mv::Narrowing n(mv::catalogueCellTexts());
        for (int row = 0; row < n.rows(); ++row)
            QCOMPARE(n.text(row), mv::listCellText(mv::countryName(n.index(row))));
        QCOMPARE(n.index(rowOf(n, QStringLiteral("Portugal"))), 141);
    }

    void sortsByCodeUnits_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("immediately");
        QTest::newRow("Butão, Bélgica") << "Butão"
                                        << "Bélgica" << true;
        QTest::newRow("Bélgica, Bósnia") << "Bélgica"
                                         << "Bósnia e Herzegovina" << true;
        QTest::newRow("Argentina, Argélia") << "Argentina"
                                            << "Argélia" << false;
        QTest::newRow("Austria, Austrália") << "Austria"
                                            << "Austrália" << false;
        QTest::newRow("Costa Rica, Costa do Marfim") << "Costa Rica"
                                                     << "Costa do Marfim" << false;
        QTest::newRow("Itália, Iémen") << "Itália"
                                       << "Iémen" << false;
        QTest::newRow("Nova Zelândia, Níger") << "Nova Zelândia"
                                              << "Níger" << false;
        QTest::newRow("Suíça, São Cristóvão") << "Suíça"
                                              << "São Cristóvão" << false;
        QTest::newRow("Zimbábue, Zâmbia") << "Zimbábue"
                                          << "Zâmbia" << true;
    }
    void sortsByCodeUnits() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(bool, immediately);
        mv::Narrowing n(mv::catalogueCellTexts());
        const int a = rowOf(n, before);
        const int d = rowOf(n, after);
        QVERIFY(a >= 0 && d >= 0);
        if (immediately)
            QCOMPARE(d, a + 1);
        else
            QVERIFY2(
                a < d,
                qPrintable(
                    QStringLiteral("%1 at %2, %3 at %4").arg(before).arg(a).arg(after).arg(d)));
    }

    // Code units, not code points: a surrogate pair (0xD83D...) comes before
    // U+FFFD although its code point is higher.
    void sortsBeyondTheBasicPlaneByCodeUnits() {
        const QStringList texts{QStringLiteral("\uFFFD"), QStringLiteral("\U0001F600"),
                                QStringLiteral("é"), QStringLiteral("b"), QStringLiteral("B")};
        mv::Narrowing n(texts);
        QStringList order;
        for (int row = 0; row < n.rows(); ++row)
            order << n.text(row);
        QCOMPARE(order, (QStringList{QStringLiteral("B"), QStringLiteral("b"), QStringLiteral("é"),
                                     QStringLiteral("\U0001F600"), QStringLiteral("\uFFFD")}));
        QCOMPARE(n.index(0), 4);
        QCOMPARE(n.index(4), 0);
    }

    void narrowsAsTheBoxChanges_data() { mv::cases::filterTable(); }
    void narrowsAsTheBoxChanges() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, expected);
        mv::Narrowing n(mv::catalogueCellTexts());
        FilterBox box(n);
        for (const QString &e : edits)
            box.applyEdit(e);
        QCOMPARE(n.appliedFilter(), box.text());
        if (expected.isEmpty()) {
            QCOMPARE(n.inView().size(), std::size_t{197});
            QVERIFY(std::is_sorted(n.inView().begin(), n.inView().end()));
        } else {
            QCOMPARE(namesInView(n), expected);
        }
    }

    // The stack: typing at the end adds a level, Backspace removes one, any
    // other change starts again from a single level.
    void keepsOneLevelPerTypedCharacter_data() {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("removedAtTop");
        QTest::newRow("typed s, a, o")
            << QStringList{"t:sao"} << QStringList{"s", "sa", "sao"} << 6;
        QTest::newRow("Backspace pops")
            << QStringList{"t:sao", "b"} << QStringList{"s", "sa"} << 73 - 7;
        QTest::newRow("paste is one level") << QStringList{"p:sao"} << QStringList{"sao"} << 196;
        QTest::newRow("typing on a paste")
            << QStringList{"p:sa", "t:o"} << QStringList{"sa", "sao"} << 6;
        QTest::newRow("Backspace on a paste")
            << QStringList{"p:sao", "b"} << QStringList{"sa"} << 190;
        QTest::newRow("inside starts again")
            << QStringList{"t:ao", "i:s"} << QStringList{"sao"} << 196;
        QTest::newRow("cleared") << QStringList{"t:sao", "x"} << QStringList{} << -1;
    }
    void keepsOneLevelPerTypedCharacter() {
        QFETCH(QStringList, edits);
        QFETCH(QStringList, texts);
        QFETCH(int, removedAtTop);
        mv::Narrowing n(mv::catalogueCellTexts());
        FilterBox box(n);
        for (const QString &e : edits)
            box.applyEdit(e);
        QStringList stack;
        for (const auto &level : n.levels())
            stack << level.text;
        QCOMPARE(stack, texts);
        if (removedAtTop >= 0)
            QCOMPARE(n.levels().back().removed.size(), std::size_t(removedAtTop));
        // Whatever is out of view was taken out by exactly one level.
        std::vector<int> all = n.inView();
        for (const auto &level : n.levels())
            all.insert(all.end(), level.removed.begin(), level.removed.end());
        std::sort(all.begin(), all.end());
        QCOMPARE(all.size(), std::size_t{197});
        QVERIFY(std::adjacent_find(all.begin(), all.end()) == all.end());
    }

    // One character to its one capital; what has no such capital stays.
    void capitalsOneCharacterToOne_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capitals");
        QTest::newRow("plain and accented") << "São Tomé"
                                            << "SÃO TOMÉ";
        QTest::newRow("already capitals") << "SUL"
                                          << "SUL";
        QTest::newRow("ß, whose capital is SS") << "Rußland"
                                                << "RUßLAND";
        QTest::newRow("the ligature fi") << "ﬁji"
                                         << "ﬁJI";
        QTest::newRow("ŉ, whose capital is ʼN") << "ŉa"
                                                << "ŉA";
        QTest::newRow("a pair beyond the basic plane")
            << QStringLiteral("a𐐨b") << QStringLiteral("A𐐀B");
        QTest::newRow("a pair with no capital") << QStringLiteral("😀s") << QStringLiteral("😀S");
        QTest::newRow("lone surrogates")
            << QString(QChar(0xD801)) + QStringLiteral("a") + QString(QChar(0xDC28))
            << QString(QChar(0xD801)) + QStringLiteral("A") + QString(QChar(0xDC28));
    }
    void capitalsOneCharacterToOne() {
        QFETCH(QString, text);
        QFETCH(QString, capitals);
        QCOMPARE(mv::inCapitals(text), capitals);
        QCOMPARE(mv::test::capitals(text), capitals.toStdU16String());
    }

    // Nothing in a long or odd text breaks the list: it keeps one row.
    void oddTextsKeepOneRow_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("1 MB") << QString(1 << 20, QLatin1Char('a'));
        QTest::newRow("controls") << QStringLiteral("\x01\t\n\x7f");
        QTest::newRow("right-to-left marks") << QStringLiteral("\u200f\u202e");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
    }
    void oddTextsKeepOneRow() {
        QFETCH(QString, text);
        mv::Narrowing n(mv::catalogueCellTexts());
        n.NarrowDown(text);
        QCOMPARE(namesInView(n), QStringList{QStringLiteral("Afeganistão")});
        n.NarrowDown(text + QLatin1Char('x'));
        QCOMPARE(namesInView(n), QStringList{QStringLiteral("Afeganistão")});
        n.NarrowDown(text);
        QCOMPARE(n.levels().size(), std::size_t{1});
        n.NarrowDown(QString());
        QCOMPARE(n.inView().size(), std::size_t{197});
    }
};

QTEST_APPLESS_MAIN(TstNarrowing)
#include "tst_narrowing.moc"
