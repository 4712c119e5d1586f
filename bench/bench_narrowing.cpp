// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The flag list's filter, measured: the narrowing alone per keystroke (197
// names, then 10,000 and 100,000 made-up names to show how it grows), against
// a plain case-insensitive search of the names as the reference; then, on the
// real window offscreen, a key press in the filter box until the grid is
// repainted, also with hostile text (a 1 MB paste, control characters,
// characters outside the basic plane, right-to-left marks).
//
// Usage: bench_narrowing [rounds]   (a Release build; QT_QPA_PLATFORM
// defaults to offscreen)

#include "application.h"
#include "catalogue.h"
#include "flag_grid_model.h"
#include "flag_list_window.h"
#include "narrowing.h"
#include "send_key.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double microsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

// Times in microseconds, summarised.
struct Samples {
    std::vector<double> v;
    void add(double us) { v.push_back(us); }
    double quantile(double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    }
    double mean() const {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0 : s / double(v.size());
    }
};

void row(const char *label, Samples &a) {
    std::printf("  %-44s median %9.2f us   p99 %9.2f us   max %9.2f us   (n=%zu)\n", label,
                a.quantile(0.5), a.quantile(0.99), a.quantile(1.0), a.v.size());
}

// n names made from the catalogue's with a number, so they match like real ones.
QStringList syntheticTexts(int n) {
    QStringList texts;
    texts.reserve(n);
    for (int i = 0; i < n; ++i)
        texts << QStringLiteral("  %1 %2").arg(mv::countryName(i % mv::NumPaises)).arg(i);
    return texts;
}

const QStringList words{"sul", "guin", "ç", "são", "sao", "zzz", " d", "a", "ar", "rep", "ia"};

// Types each word one character at a time, then deletes it with Backspace.
void narrowingPerKeystroke(int rounds) {
    std::printf("\nNarrowing alone, 197 names (capitals computed once, at fill)\n");
    mv::Narrowing n(mv::catalogueCellTexts());
    std::map<std::string, Samples> byKind;
    Samples all;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : words) {
            for (qsizetype k = 1; k <= p.size(); ++k) {
                const QString t = p.left(k);
                const auto t0 = Clock::now();
                n.NarrowDown(t);
                const double us = microsSince(t0);
                byKind[k == 1 ? "first character (over all rows)" : "typed at the end"].add(us);
                all.add(us);
            }
            for (qsizetype k = p.size() - 1; k >= 0; --k) {
                const QString t = p.left(k);
                const auto t0 = Clock::now();
                n.NarrowDown(t);
                const double us = microsSince(t0);
                byKind[k == 0 ? "box emptied" : "Backspace"].add(us);
                all.add(us);
            }
            const auto t0 = Clock::now();
            n.NarrowDown(p); // a paste
            byKind["paste of the whole word"].add(microsSince(t0));
            n.NarrowDown(QString());
        }
    }
    for (auto &[name, a] : byKind)
        row(name.c_str(), a);
    row("every keystroke", all);
    std::printf("  %-44s mean   %9.2f us\n", "every keystroke", all.mean());

    // The reference: a plain case-insensitive search of every name per keystroke.
    const QStringList texts = mv::catalogueCellTexts();
    Samples ref;
    int foundNames = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : words) {
            for (qsizetype k = 1; k <= p.size(); ++k) {
                const QString t = p.left(k);
                const auto t0 = Clock::now();
                for (const QString &s : texts)
                    foundNames += s.trimmed().contains(t, Qt::CaseInsensitive) ? 1 : 0;
                ref.add(microsSince(t0));
            }
        }
    }
    row("reference: case-insensitive search of 197", ref);
    if (foundNames < 0)
        std::printf("%d\n", foundNames);
}

// Growth with the number of rows: per keystroke, time over rows touched.
void growth() {
    std::printf("\nGrowth with rows (made-up names): rows in view before and after the step;\n"
                "ns/row = median time over the larger of the two (the rows the step touches)\n");
    std::printf("  %-8s %-26s %8s %8s %12s %8s\n", "names", "step", "before", "after", "median us",
                "ns/row");
    for (int total : {197, 1000, 10000, 100000}) {
        mv::Narrowing n(total == 197 ? mv::catalogueCellTexts() : syntheticTexts(total));
        const int repeats = std::max(3, 2000000 / total);
        auto measure = [&](const char *step, const QString &before, const QString &after) {
            Samples a;
            std::size_t rows = 0, stay = 0;
            for (int r = 0; r < repeats; ++r) {
                n.NarrowDown(QString());
                // Typed one character at a time, so the stack is as a user makes it.
                for (qsizetype k = 1; k <= before.size(); ++k)
                    n.NarrowDown(before.left(k));
                rows = n.inView().size();
                const auto t0 = Clock::now();
                n.NarrowDown(after);
                a.add(microsSince(t0));
                stay = n.inView().size();
            }
            const double p50 = a.quantile(0.5);
            std::printf("  %-8d %-26s %8zu %8zu %12.2f %8.2f\n", total, step, rows, stay, p50,
                        1000.0 * p50 / double(std::max(rows, stay)));
        };
        measure("first char 'a'", QString(), QStringLiteral("a"));
        measure("typed 'r' after 'a'", QStringLiteral("a"), QStringLiteral("ar"));
        measure("typed 'o' after 'sa'", QStringLiteral("sa"), QStringLiteral("sao"));
        measure("Backspace 'ar' -> 'a'", QStringLiteral("ar"), QStringLiteral("a"));
        measure("box emptied", QStringLiteral("a"), QString());
    }
}

void paste(QLineEdit *box, const QString &text) {
    QGuiApplication::clipboard()->setText(text);
    mv::test::sendKey(box, Qt::Key_V, Qt::ControlModifier);
}

// Counts the paint events of a widget, to show that each measure paints.
class PaintCounter : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        n += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A key press into the filter box, then the window repainted at once.
template <typename F> double keyToPaint(QWidget &window, F &&press) {
    const auto t0 = Clock::now();
    press();
    window.repaint();
    return microsSince(t0);
}

void windowPerKeystroke(int rounds) {
    std::printf("\nList window offscreen: key press in the filter box until the window is "
                "repainted\n");
    {
        mv::TfrmLista warmUp; // the process's first window loads the style and the fonts
        warmUp.createControls();
    }
    double decodeMicros = 0;
    {
        const auto t = Clock::now();
        QImage flag(QStringLiteral(":/assets/flags/141.png"));
        decodeMicros = microsSince(t);
    }
    const auto t0 = Clock::now();
    mv::TfrmLista window;
    const double create = microsSince(t0);
    const auto tc = Clock::now();
    window.createControls(); // made at the first showing
    const double makeControls = microsSince(tc);
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *grid = window.findChild<QTableView *>(QStringLiteral("GL"));
    auto *model = qobject_cast<mv::FlagGridModel *>(grid->model());
    PaintCounter paints;
    grid->viewport()->installEventFilter(&paints);
    const int paintedAtCreation = paints.n;
    const auto t1 = Clock::now();
    window.show();
    while (paints.n == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double openStore = microsSince(t1);
    std::printf("  %-44s %9.0f us   (grid painted %d times)\n", "create the window (fill and sort)",
                create, paintedAtCreation);
    std::printf("  %-44s %9.0f us\n", "make the controls (at the first showing)", makeControls);
    std::printf("  %-44s %9.0f us\n", "show until the grid is first painted", openStore);
    std::printf("  %-44s %9.0f us\n", "  (decoding one flag alone)", decodeMicros);

    Samples typing, deleting, emptying;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : words) {
            for (QChar c : p)
                typing.add(keyToPaint(window, [&] {
                    mv::test::sendKey(box, Qt::Key_unknown, Qt::NoModifier, QString(c));
                }));
            for (qsizetype k = 1; k < p.size(); ++k)
                deleting.add(
                    keyToPaint(window, [&] { mv::test::sendKey(box, Qt::Key_Backspace); }));
            emptying.add(keyToPaint(window, [&] { mv::test::sendKey(box, Qt::Key_Backspace); }));
        }
    }
    std::printf("  grid viewport painted %d times for %zu key presses\n", paints.n - 1,
                typing.v.size() + deleting.v.size() + emptying.v.size());
    row("typed character", typing);
    // The reference: the same key into a bare line edit in a bare dialog of the same size.
    {
        QDialog bare;
        bare.setFixedSize(mv::TfrmLista::ClientWidth, mv::TfrmLista::ClientHeight);
        auto *so = new QLineEdit(&bare);
        so->setGeometry(128, 20, 113, 24);
        PaintCounter painted;
        bare.installEventFilter(&painted);
        bare.show();
        while (painted.n == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Samples ref;
        for (int r = 0; r < rounds; ++r) {
            for (const QString &p : words) {
                for (QChar c : p)
                    ref.add(keyToPaint(bare, [&] {
                        mv::test::sendKey(so, Qt::Key_unknown, Qt::NoModifier, QString(c));
                    }));
                so->clear();
            }
        }
        row("reference: bare dialog with a line edit", ref);
        std::printf("  (the bare dialog painted %d times)\n", painted.n - 1);
    }
    row("Backspace", deleting);
    row("Backspace that empties the box (197 back)", emptying);

    // Scrolled to the middle, so the rows that come back are not all below.
    grid->scrollTo(grid->model()->index(100, 0), QAbstractItemView::PositionAtCenter);
    Samples middle;
    for (int r = 0; r < rounds; ++r) {
        middle.add(keyToPaint(window, [&] { mv::test::sendKey(box, Qt::Key_unknown, {}, "a"); }));
        middle.add(keyToPaint(window, [&] { mv::test::sendKey(box, Qt::Key_Backspace); }));
    }
    row("'a' and Backspace, scrolled to the middle", middle);

    std::printf("\nHostile text in the filter box (same measure)\n");
    struct Case {
        const char *name;
        QString text;
    };
    const QString mega(1 << 20, QLatin1Char('a'));
    QString controls, beyondThePlane, rtl;
    for (int i = 0; i < 2000; ++i) {
        controls += QChar(1 + i % 31);
        beyondThePlane += QStringLiteral("\U0001F600\U0001D538");
        rtl += QStringLiteral("\u200fa\u202eb\u200e");
    }
    const Case cases[] = {{"1 MB paste", mega},
                          {"4,000 control characters pasted", controls},
                          {"4,000 non-BMP characters pasted", beyondThePlane},
                          {"10,000 chars with RTL marks pasted", rtl}};
    for (const Case &testCase : cases) {
        const int times = std::max(10, rounds / 20);
        Samples pasteSamples, after, backspaceSamples, clearSamples;
        for (int r = 0; r < times; ++r) {
            pasteSamples.add(keyToPaint(window, [&] { paste(box, testCase.text); }));
            after.add(keyToPaint(window, [&] {
                mv::test::sendKey(box, Qt::Key_unknown, {}, QStringLiteral("\u200f"));
            }));
            after.add(keyToPaint(window, [&] {
                mv::test::sendKey(box, Qt::Key_unknown, {}, QStringLiteral("\U0001F600"));
            }));
            backspaceSamples.add(
                keyToPaint(window, [&] { mv::test::sendKey(box, Qt::Key_Backspace); }));
            clearSamples.add(keyToPaint(window, [&] {
                mv::test::sendKey(box, Qt::Key_A, Qt::ControlModifier);
                mv::test::sendKey(box, Qt::Key_Delete);
            }));
        }
        std::printf(
            "  %s (box holds %lld characters after the paste)\n", testCase.name,
            static_cast<long long>(std::min<qsizetype>(testCase.text.size(), box->maxLength())));
        row("  paste", pasteSamples);
        row("  RTL mark / emoji typed after it", after);
        row("  Backspace", backspaceSamples);
        row("  select all, Delete", clearSamples);
        // The list's own share: the narrowing with the model, and a grid repaint.
        Samples list, gridOnly;
        const QString inBox = testCase.text.left(box->maxLength());
        for (int r = 0; r < times; ++r) {
            const auto t2 = Clock::now();
            model->NarrowDown(inBox);
            model->NarrowDown(inBox + QStringLiteral("\U0001F600"));
            model->NarrowDown(QString());
            list.add(microsSince(t2) / 3);
            const auto t3 = Clock::now();
            grid->viewport()->repaint();
            gridOnly.add(microsSince(t3));
        }
        row("  of which the list: narrowing + model", list);
        row("  of which the list: grid repaint", gridOnly);
    }

    // The narrowing alone with the whole 1 MB text (the box keeps 32,767).
    mv::Narrowing n(mv::catalogueCellTexts());
    Samples alone;
    for (int r = 0; r < 20; ++r) {
        n.NarrowDown(QString());
        const auto t2 = Clock::now();
        n.NarrowDown(mega);
        n.NarrowDown(mega + QLatin1Char('b'));
        alone.add(microsSince(t2) / 2);
    }
    row("narrowing alone, 1 MB text (per call)", alone);
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    mv::Application app(argc, argv);
    // As the program starts: its fonts and its style, which the list follows.
    app.prepare();
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    std::printf("bench_narrowing: %d rounds; times are wall clock on this machine\n", rounds);
    narrowingPerKeystroke(rounds);
    growth();
    windowPerKeystroke(std::max(1, rounds / 4));
    return 0;
}
