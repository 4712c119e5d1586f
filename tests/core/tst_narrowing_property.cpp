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

using mv::teste::Modelo;
using mv::teste::textosDasCelulas;
using mv::teste::u16;
using mv::teste::ultimo;

// Characters that often match, and some that never do.
const QStringList alfabeto{"a", "a", "a", "e",          "i",      "o",    "u", "s", "s",
                           "n", "r", "l", "g",          "z",      "d",    " ", " ", "A",
                           "S", "U", "ã", "Ã",          "é",      "É",    "ç", "í", "-",
                           "*", "?", "x", "\U0001F600", "\u200f", "\x01", "ß", "ﬁ", "\U00010428"};

} // namespace

class TstNarrowingProperty : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void matchesThePlainModelAfterEveryEdit_data() {
        QTest::addColumn<unsigned>("semente");
        for (unsigned s = 1; s <= 40; ++s)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(s))) << s;
    }

    void matchesThePlainModelAfterEveryEdit() {
        QFETCH(unsigned, semente);
        std::mt19937 gerador(semente);
        auto sorteio = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(gerador); };
        auto caracter = [&] { return alfabeto.at(sorteio(int(alfabeto.size()))); };

        const QStringList textos = textosDasCelulas();
        mv::Narrowing n(textos);
        Modelo modelo(textos);
        QString caixa;

        for (int passo = 0; passo < 300; ++passo) {
            QString novo = caixa;
            QString feito;
            switch (sorteio(10)) {
            case 0:
            case 1:
            case 2:
            case 3: // type at the end
                novo += caracter();
                feito = "type";
                break;
            case 4: { // paste at the end: part of a name, or a few characters
                const QString nome = mv::NomePais(sorteio(mv::NumPaises));
                const int inicio = sorteio(int(nome.size()));
                novo += sorteio(2) ? nome.mid(inicio, 1 + sorteio(4)) : caracter() + caracter();
                feito = "paste";
                break;
            }
            case 5:
            case 6: // Backspace at the end
                novo.chop(novo.isEmpty() ? 0 : ultimo(novo));
                feito = "backspace";
                break;
            case 7: { // type inside
                novo.insert(sorteio(int(novo.size()) + 1), caracter());
                feito = "insert";
                break;
            }
            case 8: { // delete or replace a selection
                if (!novo.isEmpty()) {
                    const int inicio = sorteio(int(novo.size()));
                    const int fim = inicio + 1 + sorteio(int(novo.size()) - inicio);
                    novo.replace(inicio, fim - inicio, sorteio(2) ? caracter() : QString());
                }
                feito = "selection";
                break;
            }
            default:
                novo.clear();
                feito = "clear";
            }
            // Half the time only a change reaches the narrowing, as from the box.
            if (novo == caixa && sorteio(2))
                continue;
            caixa = novo;
            n.NarrowDown(caixa);
            modelo.mudar(caixa);

            const std::vector<int> &vista = n.emVista();
            const QString onde = QStringLiteral("step %1 (%2), text \"%3\"")
                                     .arg(passo)
                                     .arg(feito)
                                     .arg(caixa.toHtmlEscaped());
            QVERIFY2(!vista.empty(), qPrintable(onde));
            QVERIFY2(vista == modelo.emVista(), qPrintable(onde));
            QVERIFY2(std::adjacent_find(vista.begin(), vista.end(),
                                        [&](int a, int b) {
                                            return u16(n.texto(a)) >= u16(n.texto(b));
                                        }) == vista.end(),
                     qPrintable(onde));
            for (int linha : vista) {
                QCOMPARE(n.indice(linha), modelo.indice(std::size_t(linha)));
                QCOMPARE(n.texto(linha), textos.at(n.indice(linha)));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TstNarrowingProperty)
#include "tst_narrowing_property.moc"
