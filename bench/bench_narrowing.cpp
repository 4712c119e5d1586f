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

#include "app_info.h"
#include "catalogue.h"
#include "flag_grid_model.h"
#include "flag_list_window.h"
#include "fonts.h"
#include "narrowing.h"
#include "style_loader.h"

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

using Relogio = std::chrono::steady_clock;

double microsDesde(Relogio::time_point t0) {
    return std::chrono::duration<double, std::micro>(Relogio::now() - t0).count();
}

// Times in microseconds, summarised.
struct Amostras {
    std::vector<double> v;
    void add(double us) { v.push_back(us); }
    double quantil(double q) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[std::min(v.size() - 1, std::size_t(q * double(v.size())))];
    }
    double media() const {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0 : s / double(v.size());
    }
};

void linha(const char *o_que, Amostras &a) {
    std::printf("  %-44s median %9.2f us   p99 %9.2f us   max %9.2f us   (n=%zu)\n", o_que,
                a.quantil(0.5), a.quantil(0.99), a.quantil(1.0), a.v.size());
}

QStringList textosDoCatalogo() {
    QStringList textos;
    for (int i = 0; i < mv::NumPaises; ++i)
        textos << QStringLiteral("  ") + mv::NomePais(i);
    return textos;
}

// n names made from the catalogue's with a number, so they match like real ones.
QStringList textosSinteticos(int n) {
    QStringList textos;
    textos.reserve(n);
    for (int i = 0; i < n; ++i)
        textos << QStringLiteral("  %1 %2").arg(mv::NomePais(i % mv::NumPaises)).arg(i);
    return textos;
}

const QStringList palavras{"sul", "guin", "ç", "são", "sao", "zzz", " d", "a", "ar", "rep", "ia"};

// Types each word one character at a time, then deletes it with Backspace.
void narrowingPorTecla(int rounds) {
    std::printf("\nNarrowing alone, 197 names (capitals computed once, at fill)\n");
    mv::Narrowing n(textosDoCatalogo());
    std::map<std::string, Amostras> por;
    Amostras todas;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : palavras) {
            for (qsizetype k = 1; k <= p.size(); ++k) {
                const QString t = p.left(k);
                const auto t0 = Relogio::now();
                n.NarrowDown(t);
                const double us = microsDesde(t0);
                por[k == 1 ? "first character (over all rows)" : "typed at the end"].add(us);
                todas.add(us);
            }
            for (qsizetype k = p.size() - 1; k >= 0; --k) {
                const QString t = p.left(k);
                const auto t0 = Relogio::now();
                n.NarrowDown(t);
                const double us = microsDesde(t0);
                por[k == 0 ? "box emptied" : "Backspace"].add(us);
                todas.add(us);
            }
            const auto t0 = Relogio::now();
            n.NarrowDown(p); // a paste
            por["paste of the whole word"].add(microsDesde(t0));
            n.NarrowDown(QString());
        }
    }
    for (auto &[nome, a] : por)
        linha(nome.c_str(), a);
    linha("every keystroke", todas);
    std::printf("  %-44s mean   %9.2f us\n", "every keystroke", todas.media());

    // The reference: a plain case-insensitive search of every name per keystroke.
    const QStringList textos = textosDoCatalogo();
    Amostras ref;
    int achados = 0;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : palavras) {
            for (qsizetype k = 1; k <= p.size(); ++k) {
                const QString t = p.left(k);
                const auto t0 = Relogio::now();
                for (const QString &s : textos)
                    achados += s.trimmed().contains(t, Qt::CaseInsensitive) ? 1 : 0;
                ref.add(microsDesde(t0));
            }
        }
    }
    linha("reference: case-insensitive search of 197", ref);
    if (achados < 0)
        std::printf("%d\n", achados);
}

// Growth with the number of rows: per keystroke, time over rows touched.
void crescimento() {
    std::printf("\nGrowth with rows (made-up names): rows in view before and after the step;\n"
                "ns/row = median time over the larger of the two (the rows the step touches)\n");
    std::printf("  %-8s %-26s %8s %8s %12s %8s\n", "names", "step", "before", "after", "median us",
                "ns/row");
    for (int total : {197, 1000, 10000, 100000}) {
        mv::Narrowing n(total == 197 ? textosDoCatalogo() : textosSinteticos(total));
        const int repeticoes = std::max(3, 2000000 / total);
        auto medir = [&](const char *passo, const QString &antes, const QString &depois) {
            Amostras a;
            std::size_t linhas = 0, ficam = 0;
            for (int r = 0; r < repeticoes; ++r) {
                n.NarrowDown(QString());
                // Typed one character at a time, so the stack is as a user makes it.
                for (qsizetype k = 1; k <= antes.size(); ++k)
                    n.NarrowDown(antes.left(k));
                linhas = n.emVista().size();
                const auto t0 = Relogio::now();
                n.NarrowDown(depois);
                a.add(microsDesde(t0));
                ficam = n.emVista().size();
            }
            const double med = a.quantil(0.5);
            std::printf("  %-8d %-26s %8zu %8zu %12.2f %8.2f\n", total, passo, linhas, ficam, med,
                        1000.0 * med / double(std::max(linhas, ficam)));
        };
        medir("first char 'a'", QString(), QStringLiteral("a"));
        medir("typed 'r' after 'a'", QStringLiteral("a"), QStringLiteral("ar"));
        medir("typed 'o' after 'sa'", QStringLiteral("sa"), QStringLiteral("sao"));
        medir("Backspace 'ar' -> 'a'", QStringLiteral("ar"), QStringLiteral("a"));
        medir("box emptied", QStringLiteral("a"), QString());
    }
}

void tecla(QWidget *alvo, int codigo, Qt::KeyboardModifiers mod = Qt::NoModifier,
           const QString &texto = QString()) {
    QKeyEvent prime(QEvent::KeyPress, codigo, mod, texto);
    QApplication::sendEvent(alvo, &prime);
    QKeyEvent solta(QEvent::KeyRelease, codigo, mod, texto);
    QApplication::sendEvent(alvo, &solta);
}

void colar(QLineEdit *caixa, const QString &texto) {
    QGuiApplication::clipboard()->setText(texto);
    tecla(caixa, Qt::Key_V, Qt::ControlModifier);
}

// Counts the paint events of a widget, to show that each measure paints.
class ContaPinturas : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject *, QEvent *e) override {
        n += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// A key press into the filter box, then the window repainted at once.
template <typename F> double teclaAtePintar(QWidget &janela, F &&premir) {
    const auto t0 = Relogio::now();
    premir();
    janela.repaint();
    return microsDesde(t0);
}

void janelaPorTecla(int rounds) {
    std::printf("\nList window offscreen: key press in the filter box until the window is "
                "repainted\n");
    {
        mv::TfrmLista aquecer; // the process's first window loads the style and the fonts
        aquecer.criarControlos();
    }
    double decodificar = 0;
    {
        const auto t = Relogio::now();
        QImage bandeira(QStringLiteral(":/assets/flags/141.png"));
        decodificar = microsDesde(t);
    }
    const auto t0 = Relogio::now();
    mv::TfrmLista janela;
    const double criar = microsDesde(t0);
    const auto tc = Relogio::now();
    janela.criarControlos(); // made at the first showing
    const double fazerControlos = microsDesde(tc);
    auto *caixa = janela.findChild<QLineEdit *>(QStringLiteral("Edit1"));
    auto *grelha = janela.findChild<QTableView *>(QStringLiteral("GL"));
    auto *modelo = qobject_cast<mv::FlagGridModel *>(grelha->model());
    ContaPinturas pinturas;
    grelha->viewport()->installEventFilter(&pinturas);
    const int pintadasAoCriar = pinturas.n;
    const auto t1 = Relogio::now();
    janela.show();
    while (pinturas.n == 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double abrir = microsDesde(t1);
    std::printf("  %-44s %9.0f us   (grid painted %d times)\n", "create the window (fill and sort)",
                criar, pintadasAoCriar);
    std::printf("  %-44s %9.0f us\n", "make the controls (at the first showing)", fazerControlos);
    std::printf("  %-44s %9.0f us\n", "show until the grid is first painted", abrir);
    std::printf("  %-44s %9.0f us\n", "  (decoding one flag alone)", decodificar);

    Amostras digitar, apagar, esvaziar;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &p : palavras) {
            for (QChar c : p)
                digitar.add(teclaAtePintar(
                    janela, [&] { tecla(caixa, Qt::Key_unknown, Qt::NoModifier, QString(c)); }));
            for (qsizetype k = 1; k < p.size(); ++k)
                apagar.add(teclaAtePintar(janela, [&] { tecla(caixa, Qt::Key_Backspace); }));
            esvaziar.add(teclaAtePintar(janela, [&] { tecla(caixa, Qt::Key_Backspace); }));
        }
    }
    std::printf("  grid viewport painted %d times for %zu key presses\n", pinturas.n - 1,
                digitar.v.size() + apagar.v.size() + esvaziar.v.size());
    linha("typed character", digitar);
    // The reference: the same key into a bare line edit in a bare dialog of the same size.
    {
        QDialog nua;
        nua.setFixedSize(mv::TfrmLista::LarguraCliente, mv::TfrmLista::AlturaCliente);
        auto *so = new QLineEdit(&nua);
        so->setGeometry(128, 20, 113, 24);
        ContaPinturas pintadas;
        nua.installEventFilter(&pintadas);
        nua.show();
        while (pintadas.n == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        Amostras ref;
        for (int r = 0; r < rounds; ++r) {
            for (const QString &p : palavras) {
                for (QChar c : p)
                    ref.add(teclaAtePintar(
                        nua, [&] { tecla(so, Qt::Key_unknown, Qt::NoModifier, QString(c)); }));
                so->clear();
            }
        }
        linha("reference: bare dialog with a line edit", ref);
        std::printf("  (the bare dialog painted %d times)\n", pintadas.n - 1);
    }
    linha("Backspace", apagar);
    linha("Backspace that empties the box (197 back)", esvaziar);

    // Scrolled to the middle, so the rows that come back are not all below.
    grelha->scrollTo(grelha->model()->index(100, 0), QAbstractItemView::PositionAtCenter);
    Amostras meio;
    for (int r = 0; r < rounds; ++r) {
        meio.add(teclaAtePintar(janela, [&] { tecla(caixa, Qt::Key_unknown, {}, "a"); }));
        meio.add(teclaAtePintar(janela, [&] { tecla(caixa, Qt::Key_Backspace); }));
    }
    linha("'a' and Backspace, scrolled to the middle", meio);

    std::printf("\nHostile text in the filter box (same measure)\n");
    struct Caso {
        const char *nome;
        QString texto;
    };
    const QString mega(1 << 20, QLatin1Char('a'));
    QString controlos, foraDoPlano, rtl;
    for (int i = 0; i < 2000; ++i) {
        controlos += QChar(1 + i % 31);
        foraDoPlano += QStringLiteral("\U0001F600\U0001D538");
        rtl += QStringLiteral("\u200fa\u202eb\u200e");
    }
    const Caso casos[] = {{"1 MB paste", mega},
                          {"4,000 control characters pasted", controlos},
                          {"4,000 non-BMP characters pasted", foraDoPlano},
                          {"10,000 chars with RTL marks pasted", rtl}};
    for (const Caso &caso : casos) {
        const int vezes = std::max(10, rounds / 20);
        Amostras colagem, depois, recuo, limpeza;
        for (int r = 0; r < vezes; ++r) {
            colagem.add(teclaAtePintar(janela, [&] { colar(caixa, caso.texto); }));
            depois.add(teclaAtePintar(
                janela, [&] { tecla(caixa, Qt::Key_unknown, {}, QStringLiteral("\u200f")); }));
            depois.add(teclaAtePintar(
                janela, [&] { tecla(caixa, Qt::Key_unknown, {}, QStringLiteral("\U0001F600")); }));
            recuo.add(teclaAtePintar(janela, [&] { tecla(caixa, Qt::Key_Backspace); }));
            limpeza.add(teclaAtePintar(janela, [&] {
                tecla(caixa, Qt::Key_A, Qt::ControlModifier);
                tecla(caixa, Qt::Key_Delete);
            }));
        }
        std::printf(
            "  %s (box holds %lld characters after the paste)\n", caso.nome,
            static_cast<long long>(std::min<qsizetype>(caso.texto.size(), caixa->maxLength())));
        linha("  paste", colagem);
        linha("  RTL mark / emoji typed after it", depois);
        linha("  Backspace", recuo);
        linha("  select all, Delete", limpeza);
        // The list's own share: the narrowing with the model, and a grid repaint.
        Amostras lista, grelhaSo;
        const QString naCaixa = caso.texto.left(caixa->maxLength());
        for (int r = 0; r < vezes; ++r) {
            const auto t2 = Relogio::now();
            modelo->NarrowDown(naCaixa);
            modelo->NarrowDown(naCaixa + QStringLiteral("\U0001F600"));
            modelo->NarrowDown(QString());
            lista.add(microsDesde(t2) / 3);
            const auto t3 = Relogio::now();
            grelha->viewport()->repaint();
            grelhaSo.add(microsDesde(t3));
        }
        linha("  of which the list: narrowing + model", lista);
        linha("  of which the list: grid repaint", grelhaSo);
    }

    // The narrowing alone with the whole 1 MB text (the box keeps 32,767).
    mv::Narrowing n(textosDoCatalogo());
    Amostras alone;
    for (int r = 0; r < 20; ++r) {
        n.NarrowDown(QString());
        const auto t2 = Relogio::now();
        n.NarrowDown(mega);
        n.NarrowDown(mega + QLatin1Char('b'));
        alone.add(microsDesde(t2) / 2);
    }
    linha("narrowing alone, 1 MB text (per call)", alone);
}

} // namespace

int main(int argc, char *argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program starts: its fonts and its style, which the list follows.
    mv::registarFontes();
    QApplication::setFont(mv::tahoma(11));
    mv::aplicarEstilo(mv::NomeEstilo);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    std::printf("bench_narrowing: %d rounds; times are wall clock on this machine\n", rounds);
    narrowingPorTecla(rounds);
    crescimento();
    janelaPorTecla(std::max(1, rounds / 4));
    return 0;
}
