// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// A byte string read as a sequence of edits of the flag list's filter box
// (type, paste, Backspace, insert inside, clear). After every edit the rows in
// view must be a non-empty run in name order, each with its own name, and
// equal to the plain model of the filter.

#include "catalogue.h"
#include "narrowing.h"
#include "narrowing_model.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Characters that match often, never, or are odd: spaces, wildcards,
// characters outside the Basic Multilingual Plane (one with a capital), a
// right-to-left mark, and ß and ﬁ, whose capitals are two characters.
const QStringList Alfabeto{
    QStringLiteral("a"),    QStringLiteral("s"),          QStringLiteral("u"),
    QStringLiteral("l"),    QStringLiteral("o"),          QStringLiteral("n"),
    QStringLiteral("i"),    QStringLiteral("z"),          QStringLiteral(" "),
    QStringLiteral("ã"),    QStringLiteral("Ã"),          QStringLiteral("é"),
    QStringLiteral("ç"),    QStringLiteral("-"),          QStringLiteral("*"),
    QStringLiteral("?"),    QStringLiteral("\U0001F600"), QStringLiteral("\u200f"),
    QStringLiteral("\x01"), QStringLiteral("D"),          QStringLiteral("ß"),
    QStringLiteral("ﬁ"),    QStringLiteral("\U00010428")};

[[noreturn]] void falhar(const char *porque, const QString &caixa) {
    std::fprintf(stderr, "%s after the text \"%s\"\n", porque, qPrintable(caixa));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *dados, std::size_t tamanho) {
    static const QStringList textos = mv::teste::textosDasCelulas();
    mv::Narrowing n(textos);
    mv::teste::Modelo modelo(textos);
    QString caixa;

    for (std::size_t i = 0; i + 1 < tamanho; i += 2) {
        const unsigned op = dados[i] % 6;
        const unsigned arg = dados[i + 1];
        const QString c = Alfabeto.at(static_cast<qsizetype>(arg % Alfabeto.size()));
        switch (op) {
        case 0: // type at the end
            caixa += c;
            break;
        case 1: // paste a piece of a name
            caixa += mv::NomePais(static_cast<int>(arg % mv::NumPaises)).mid(arg % 3, 1 + arg % 5);
            break;
        case 2: // Backspace
            caixa.chop(caixa.isEmpty() ? 0 : mv::teste::ultimo(caixa));
            break;
        case 3: // type inside
            caixa.insert(static_cast<qsizetype>(arg % (caixa.size() + 1)), c);
            break;
        case 4: // delete inside
            if (!caixa.isEmpty())
                caixa.remove(static_cast<qsizetype>(arg % caixa.size()), 1);
            break;
        default:
            caixa.clear();
        }
        n.NarrowDown(caixa);
        modelo.mudar(caixa);

        const std::vector<int> &vista = n.emVista();
        if (vista.empty())
            falhar("no row in view", caixa);
        for (std::size_t k = 1; k < vista.size(); ++k) {
            if (n.texto(vista[k - 1]) >= n.texto(vista[k]))
                falhar("rows out of name order", caixa);
        }
        for (int linha : vista) {
            if (n.texto(linha) != textos.at(n.indice(linha)))
                falhar("a flag parted from its name", caixa);
        }
        if (vista != modelo.emVista())
            falhar("rows differ from the plain model", caixa);
    }
    return 0;
}
