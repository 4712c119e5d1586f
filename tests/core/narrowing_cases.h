// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The flag list's filter cases, shared by the test of the narrowing alone and
// the test of the list window. A case is a list of edits of the filter box:
//   "t:abc"  types a, b and c at the end, one keystroke each
//   "p:abc"  pastes abc at the end
//   "i:abc"  types a, b and c at the start of the text (Home first)
//   "b"      Backspace at the end
//   "x"      selects everything and deletes it
// and the names left in view, in order; with no names, every row must be in view.

#include <QStringList>
#include <QTest>

namespace mv::cases {

// Splits a text into characters, a surrogate pair being one.
inline QStringList characters(const QString &text) {
    QStringList list;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool surrogatePair =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        list << text.mid(i, surrogatePair ? 2 : 1);
        i += surrogatePair ? 1 : 0;
    }
    return list;
}

inline void filterTable() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("expected");

    const QStringList sul{"Africa do Sul", "Coreia do Sul", "Sudão do Sul"};
    const QStringList sa{"Arábia Saudita", "El Salvador", "Guiné Bissau", "Salomão",
                         "Samoa",          "San Marino",  "Santa Lúcia"};
    const QStringList withZ{"Azerbaijão",  "Belize",        "Bósnia e Herzegovina",
                            "Cazaquistão", "Nova Zelândia", "Suazilândia",
                            "Tanzânia",    "Uzbequistão",   "Venezuela",
                            "Zimbábue",    "Zâmbia"};
    const QStringList spaceD{"Africa do Sul",
                             "Coreia do Norte",
                             "Coreia do Sul",
                             "Costa do Marfim",
                             "República Democrática do Congo",
                             "República Dominicana",
                             "Sudão do Sul"};
    const QStringList sao{"São Cristóvão", "São Tomé e Príncipe", "São Vicente"};

    QTest::newRow("sul") << QStringList{"t:sul"} << sul;
    QTest::newRow("SUL") << QStringList{"t:SUL"} << sul;
    QTest::newRow("sUl") << QStringList{"t:sUl"} << sul;
    QTest::newRow("guin") << QStringList{"t:guin"}
                          << QStringList{"Guiné", "Guiné Bissau", "Guiné Equatorial",
                                         "Papua Nova Guiné"};
    QTest::newRow("ç") << QStringList{"t:ç"} << QStringList{"França", "Moçambique", "Suíça"};
    QTest::newRow("são") << QStringList{"t:são"} << sao;
    QTest::newRow("SÃO") << QStringList{"t:SÃO"} << sao;
    QTest::newRow("é matches É") << QStringList{"t:BÉL"} << QStringList{"Bélgica"};
    QTest::newRow("sa") << QStringList{"t:sa"} << sa;
    QTest::newRow("sao keeps the first row in view")
        << QStringList{"t:sao"} << QStringList{"Arábia Saudita"};
    QTest::newRow("sao then Backspace") << QStringList{"t:sao", "b"} << sa;
    QTest::newRow("zz") << QStringList{"t:zz"} << QStringList{"Azerbaijão"};
    QTest::newRow("zzz") << QStringList{"t:zzz"} << QStringList{"Azerbaijão"};
    QTest::newRow("zzz then two Backspaces") << QStringList{"t:zzz", "b", "b"} << withZ;
    QTest::newRow("paste matching nothing") << QStringList{"p:xyz"} << QStringList{"Afeganistão"};
    QTest::newRow("space then d") << QStringList{"t: d"} << spaceD;
    QTest::newRow("delete everything") << QStringList{"t:sul", "x"} << QStringList{};
    QTest::newRow("Backspace to empty") << QStringList{"t:sul", "b", "b", "b"} << QStringList{};

    // Every character is literal.
    QTest::newRow("* is literal") << QStringList{"t:*"} << QStringList{"Afeganistão"};
    QTest::newRow("? is literal") << QStringList{"p:gu?n"} << QStringList{"Afeganistão"};
    QTest::newRow("quote and bar are literal")
        << QStringList{"p:\"sul\"|a"} << QStringList{"Afeganistão"};
    // Spaces count in a pasted text and in one edited inside.
    QTest::newRow("pasted space then d") << QStringList{"p: d"} << spaceD;
    QTest::newRow("space typed before d") << QStringList{"t:d", "i: "} << spaceD;
    QTest::newRow("leading blanks of names never match")
        << QStringList{"p:  a"} << QStringList{"Afeganistão"};
    // A shortening that removes the only level matches the text left in the box.
    QTest::newRow("pasted sao then Backspace") << QStringList{"p:sao", "b"} << sa;
    QTest::newRow("pasted sulx then Backspace") << QStringList{"p:sulx", "b"} << sul;
    // Capitals are taken one character to one character: a character whose
    // capital is more than one character (ß to SS, the ligature ﬁ to FI) stays
    // as it is, so it matches only itself, and here nothing.
    QTest::newRow("ß stays ß") << QStringList{"t:ß"} << QStringList{"Afeganistão"};
    QTest::newRow("ﬁ stays ﬁ") << QStringList{"t:ﬁ"} << QStringList{"Afeganistão"};
    QTest::newRow("rú then ß") << QStringList{"t:rúß"} << QStringList{"Bielorrússia"};
    // A character outside the basic plane is one character.
    QTest::newRow("emoji typed after sa")
        << QStringList{"t:sa\U0001F600"} << QStringList{"Arábia Saudita"};
    QTest::newRow("emoji then Backspace") << QStringList{"t:sa\U0001F600", "b"} << sa;
}

} // namespace mv::cases
