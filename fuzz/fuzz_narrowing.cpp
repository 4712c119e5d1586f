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
const QStringList Alphabet{
    QStringLiteral("a"),    QStringLiteral("s"),          QStringLiteral("u"),
    QStringLiteral("l"),    QStringLiteral("o"),          QStringLiteral("n"),
    QStringLiteral("i"),    QStringLiteral("z"),          QStringLiteral(" "),
    QStringLiteral("ã"),    QStringLiteral("Ã"),          QStringLiteral("é"),
    QStringLiteral("ç"),    QStringLiteral("-"),          QStringLiteral("*"),
    QStringLiteral("?"),    QStringLiteral("\U0001F600"), QStringLiteral("\u200f"),
    QStringLiteral("\x01"), QStringLiteral("D"),          QStringLiteral("ß"),
    QStringLiteral("ﬁ"),    QStringLiteral("\U00010428")};

[[noreturn]] void fail(const char *why, const QString &box) {
    std::fprintf(stderr, "%s after the text \"%s\"\n", why, qPrintable(box));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const QStringList texts = mv::catalogueCellTexts();
    mv::Narrowing n(texts);
    mv::test::NarrowingModel model(texts);
    QString box;

    for (std::size_t i = 0; i + 1 < size; i += 2) {
        const unsigned op = data[i] % 6;
        const unsigned arg = data[i + 1];
        const QString c = Alphabet.at(static_cast<qsizetype>(arg % Alphabet.size()));
        switch (op) {
        case 0: // type at the end
            box += c;
            break;
        case 1: // paste a piece of a name
            box += mv::countryName(static_cast<int>(arg % mv::NumPaises)).mid(arg % 3, 1 + arg % 5);
            break;
        case 2: // Backspace
            box.chop(box.isEmpty() ? 0 : mv::test::last(box));
            break;
        case 3: // type inside
            box.insert(static_cast<qsizetype>(arg % (box.size() + 1)), c);
            break;
        case 4: // delete inside
            if (!box.isEmpty())
                box.remove(static_cast<qsizetype>(arg % box.size()), 1);
            break;
        default:
            box.clear();
        }
        n.NarrowDown(box);
        model.change(box);

        const std::vector<int> &view = n.inView();
        if (view.empty())
            fail("no row in view", box);
        for (std::size_t k = 1; k < view.size(); ++k) {
            if (n.text(view[k - 1]) >= n.text(view[k]))
                fail("rows out of name order", box);
        }
        for (int row : view) {
            if (n.text(row) != texts.at(n.index(row)))
                fail("a flag parted from its name", box);
        }
        if (view != model.inView())
            fail("rows differ from the plain model", box);
    }
    return 0;
}
