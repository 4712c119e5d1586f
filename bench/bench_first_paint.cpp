// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's windows made as main() makes them, then one user action timed
// from the click to the end of the paint that shows its result:
//
//   play   the first Play click, until the first question is painted
//   list   the List click, until the flag list is painted: the first opening,
//          then OPENINGS later ones (closed with the title bar's close)
//
// Prints one line of key=value: first_ms, later_ms (median of the later
// openings), rss_before_kib (resident memory just before the first click) and
// maxrss_kib (peak resident memory at the end). One process measures one first
// click: bench/first-paint.sh runs many and takes the medians.
//
// The clock stops in a call queued from the paint event of the widget that
// shows the result (the flag; the list window); it runs once that paint pass,
// every dirty widget of the window included, has returned. Under callgrind, only clicar() and what
// it calls is counted (--toggle-collect='*clicar*').
//
//   bench_first_paint play|list [OPENINGS]

#include "app_info.h"
#include "application.h"
#include "flag_list_window.h"
#include "fonts.h"
#include "main_window.h"
#include "screen_centre.h"
#include "style_loader.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

// Stops the clock once a paint pass that paints alvo, or a widget inside it,
// has finished.
class FimDaPintura : public QObject {
public:
    explicit FimDaPintura(QWidget *alvo) : alvo_(alvo) { qApp->installEventFilter(this); }
    ~FimDaPintura() override { qApp->removeEventFilter(this); }

    void armar(std::function<void()> depois) {
        vista_ = feito_ = false;
        depois_ = std::move(depois);
    }
    bool feito() const { return feito_; }
    Relogio::time_point fim() const { return fim_; }

    bool eventFilter(QObject *o, QEvent *e) override {
        auto *w = e->type() == QEvent::Paint ? qobject_cast<QWidget *>(o) : nullptr;
        if (w && !vista_ && (w == alvo_ || alvo_->isAncestorOf(w))) {
            vista_ = true;
            // Queued: runs once this paint pass has painted every dirty widget.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fim_ = Relogio::now();
                    feito_ = true;
                    if (depois_)
                        depois_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *alvo_;
    bool vista_ = false;
    bool feito_ = false;
    std::function<void()> depois_;
    Relogio::time_point fim_;
};

// Clicks botao and waits until its result is painted; returns milliseconds.
// The list opens modally, so its click returns only once depois has closed it.
[[gnu::noinline]] double clicar(QAbstractButton *botao, FimDaPintura &pintura,
                                std::function<void()> depois) {
    pintura.armar(std::move(depois));
    const auto t0 = Relogio::now();
    botao->click();
    while (!pintura.feito())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::chrono::duration<double, std::milli>(pintura.fim() - t0).count();
}

long residenteKib() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long picoKib() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// Lets the windows settle: start-up work, the first paint, the deferred calls.
void esperarSossego() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char *argv[]) {
    const bool lista = argc > 1 && std::strcmp(argv[1], "list") == 0;
    if (argc < 2 || (!lista && std::strcmp(argv[1], "play") != 0)) {
        std::fprintf(stderr, "usage: bench_first_paint play|list [OPENINGS]\n");
        return 2;
    }
    const int aberturas = argc > 2 ? std::max(0, std::atoi(argv[2])) : 15;

    mv::Application app(argc, argv);
    QCoreApplication::setOrganizationName(mv::NomeOrganizacao);
    QCoreApplication::setApplicationName(mv::NomeAplicacao);
    mv::registarFontes();
    QApplication::setFont(mv::tahoma(11));
    mv::aplicarEstilo(mv::NomeEstilo);

    mv::TfrmP frmP;
    mv::TfrmLista frmLista(&frmP);
    frmP.setLista(&frmLista);
    mv::centrarNoEcra(frmP);
    frmP.show();
    if (!QTest::qWaitForWindowExposed(&frmP)) {
        std::fprintf(stderr, "bench_first_paint: the main window was not shown\n");
        return 1;
    }
    esperarSossego();

    const long antes = residenteKib();
    double primeira = 0;
    std::vector<double> depois;
    if (!lista) {
        auto *jogar = frmP.findChild<QAbstractButton *>(QStringLiteral("btJogar"));
        FimDaPintura pintura(frmP.findChild<QWidget *>(QStringLiteral("Image1")));
        primeira = clicar(jogar, pintura, nullptr);
    } else {
        auto *botao = frmP.findChild<QAbstractButton *>(QStringLiteral("btCheck"));
        FimDaPintura pintura(&frmLista);
        auto fechar = [&] { frmLista.close(); };
        primeira = clicar(botao, pintura, fechar);
        for (int i = 0; i < aberturas; ++i) {
            esperarSossego();
            depois.push_back(clicar(botao, pintura, fechar));
        }
    }
    double mediana = 0;
    if (!depois.empty()) {
        std::sort(depois.begin(), depois.end());
        const std::size_t n = depois.size();
        mediana = n % 2 ? depois[n / 2] : (depois[n / 2 - 1] + depois[n / 2]) / 2;
    }
    std::printf("first_ms=%.2f later_ms=%.2f rss_before_kib=%ld maxrss_kib=%ld\n", primeira,
                mediana, antes, picoKib());
    return 0;
}
