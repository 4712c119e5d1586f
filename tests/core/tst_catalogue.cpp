// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "catalogue.h"

#include <QSet>
#include <QTest>

#include <stdexcept>

using namespace Qt::StringLiterals;

// The names are written here with escapes, so that these checks do not depend
// on how this file itself is encoded.
class TstCatalogue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void holds197Countries() {
        QCOMPARE(mv::NumPaises, 197);
        QCOMPARE(std::size(mv::Paises), std::size_t{197});
    }

    void namesStandAtTheirIndex_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("first") << 0 << u"Afeganist\u00e3o"_s;
        QTest::newRow("last") << 196 << u"Zimb\u00e1bue"_s;
        QTest::newRow("Estado Unidos, no s") << 57 << u"Estado Unidos"_s;
        QTest::newRow("Africa, unaccented capital") << 1 << u"Africa do Sul"_s;
        QTest::newRow("Austria, unaccented capital") << 12 << u"Austria"_s;
        QTest::newRow("India, unaccented capital") << 76 << u"India"_s;
        // Catalogue order is not alphabetical order.
        QTest::newRow("Argelia before Alemanha (3)") << 3 << u"Arg\u00e9lia"_s;
        QTest::newRow("Argelia before Alemanha (4)") << 4 << u"Alemanha"_s;
        QTest::newRow("Estonia before Estado Unidos") << 56 << u"Est\u00f3nia"_s;
        QTest::newRow("Cazaquistao among the J and Q") << 87 << u"Cazaquist\u00e3o"_s;
        QTest::newRow("longest") << 143 << u"Rep\u00fablica Democr\u00e1tica do Congo"_s;
        QTest::newRow("shortest") << 128 << u"Om\u00e3"_s;
        QTest::newRow("hyphen") << 144 << u"Rep\u00fablica Centro-Africana"_s;
        QTest::newRow("capital accent") << 52 << u"Emirados \u00c1rabes Unidos"_s;
        QTest::newRow("two accents") << 158 << u"S\u00e3o Tom\u00e9 e Pr\u00edncipe"_s;
    }

    void namesStandAtTheirIndex() {
        QFETCH(int, index);
        QFETCH(QString, name);
        QCOMPARE(mv::countryName(index), name);
        QCOMPARE(QByteArray(mv::Paises[index]), name.toUtf8());
    }

    void indexOutsideTheCatalogueIsRefused_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("one past the end") << 197;
        QTest::newRow("negative") << -1;
    }

    void indexOutsideTheCatalogueIsRefused() {
        QFETCH(int, index);
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, mv::countryName(index));
    }

    void everyNameIsWellFormed_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < mv::NumPaises; ++i)
            QTest::addRow("%d", i) << i;
    }

    void everyNameIsWellFormed() {
        QFETCH(int, index);
        const QByteArray raw(mv::Paises[index]);
        const QString name = mv::countryName(index);
        QCOMPARE(name.toUtf8(), raw); // valid UTF-8, nothing lost
        QVERIFY2(name.size() >= 3 && name.size() <= 30, qPrintable(name));
        for (const QChar c : name)
            QVERIFY2(c.unicode() >= 0x20 && c.unicode() <= 0xFF, qPrintable(name));
        QCOMPARE(name.normalized(QString::NormalizationForm_C), name);
        QCOMPARE(name.simplified(), name); // no stray or doubled spaces
    }

    void namesArePairwiseDistinct() {
        QSet<QString> seen;
        for (int i = 0; i < mv::NumPaises; ++i) {
            const QString name = mv::countryName(i);
            QVERIFY2(!seen.contains(name), qPrintable(name));
            seen.insert(name);
        }
        QCOMPARE(seen.size(), mv::NumPaises);
    }

    // The accented letters are precomposed and exactly these: a decomposed or
    // wrongly encoded name shows up here as a letter that does not belong.
    void accentedLettersAreTheExpectedSet() {
        QSet<QChar> accented;
        for (int i = 0; i < mv::NumPaises; ++i)
            for (const QChar c : mv::countryName(i))
                if (c.unicode() > 0x7F)
                    accented.insert(c);
        const QString expected =
            u"\u00c1\u00e1\u00e2\u00e3\u00e7\u00e9\u00ed\u00f3\u00f4\u00f5\u00fa"_s;
        QCOMPARE(accented, QSet<QChar>(expected.begin(), expected.end()));
    }
};

QTEST_APPLESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
