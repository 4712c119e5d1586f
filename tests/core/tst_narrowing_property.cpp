// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"
#include "narrowing.h"
#include "narrowing_model.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string>

// Random edits of the filter box, checked after every one against the plain
// model of the filter in narrowing_model.h.
namespace {

using mv::test::last;
using mv::test::NarrowingModel;
using mv::test::u16;

// Characters that often match, and some that never do.
const QStringList alphabet{"a", "a", "a", "e",          "i",      "o",    "u", "s", "s",
                           "n", "r", "l", "g",          "z",      "d",    " ", " ", "A",
                           "S", "U", "ã", "Ã",          "é",      "É",    "ç", "í", "-",
                           "*", "?", "x", "\U0001F600", "\u200f", "\x01", "ß", "ﬁ", "\U00010428"};

} // namespace

class TstNarrowingProperty : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesThePlainModelAfterEveryEdit_data() {
        QTest::addColumn<unsigned>("seed");
        for (unsigned s = 1; s <= 40; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }

    void matchesThePlainModelAfterEveryEdit() {
        QFETCH(unsigned, seed);
        std::mt19937 generator(seed);
        auto draw = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(generator); };
        auto character = [&] { return alphabet.at(draw(int(alphabet.size()))); };

        const QStringList texts = mv::catalogueCellTexts();
        mv::Narrowing n(texts);
        NarrowingModel model(texts);
        QString box;

        for (int step = 0; step < 300; ++step) {
            QString updated = box;
            QString done;
            switch (draw(10)) {
            case 0:
            case 1:
            case 2:
            case 3: // type at the end
                updated += character();
                done = "type";
                break;
            case 4: { // paste at the end: part of a name, or a few characters
                const QString name = mv::countryName(draw(mv::NumPaises));
                const int start = draw(int(name.size()));
                updated += draw(2) ? name.mid(start, 1 + draw(4)) : character() + character();
                done = "paste";
                break;
            }
            case 5:
            case 6: // Backspace at the end
                updated.chop(updated.isEmpty() ? 0 : last(updated));
                done = "backspace";
                break;
            case 7: { // type inside
                updated.insert(draw(int(updated.size()) + 1), character());
                done = "insert";
                break;
            }
            case 8: { // delete or replace a selection
                if (!updated.isEmpty()) {
                    const int start = draw(int(updated.size()));
                    const int end = start + 1 + draw(int(updated.size()) - start);
                    updated.replace(start, end - start, draw(2) ? character() : QString());
                }
                done = "selection";
                break;
            }
            default:
                updated.clear();
                done = "clear";
            }
            // Half the time only a change reaches the narrowing, as from the box.
            if (updated == box && draw(2))
                continue;
            box = updated;
            n.NarrowDown(box);
            model.change(box);

            const std::vector<int> &view = n.inView();
            const QString where = QStringLiteral("step %1 (%2), text \"%3\"")
                                      .arg(step)
                                      .arg(done)
                                      .arg(box.toHtmlEscaped());
            QVERIFY2(!view.empty(), qPrintable(where));
            QVERIFY2(view == model.inView(), qPrintable(where));
            QVERIFY2(std::adjacent_find(view.begin(), view.end(),
                                        [&](int a, int b) {
                                            return u16(n.text(a)) >= u16(n.text(b));
                                        }) == view.end(),
                     qPrintable(where));
            for (int row : view) {
                QCOMPARE(n.index(row), model.index(std::size_t(row)));
                QCOMPARE(n.text(row), texts.at(n.index(row)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TstNarrowingProperty)
#include "tst_narrowing_property.moc"
