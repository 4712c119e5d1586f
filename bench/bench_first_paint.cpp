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
// click: bench/first_paint.sh runs many and takes the medians.
//
// The clock stops in a call queued from the paint event of the widget that
// shows the result (the flag; the list window); it runs once that paint pass,
// every dirty widget of the window included, has returned. Under callgrind, only measureClick() and
// what it calls is counted (--toggle-collect='*measureClick*').
//
//   bench_first_paint play|list [OPENINGS]

#include "application.h"
#include "flag_list_window.h"
#include "main_window.h"
#include "screen_centre.h"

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

using Clock = std::chrono::steady_clock;

// Stops the clock once a paint pass that paints target, or a widget inside it,
// has finished.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(QWidget *target) : target_(target) { qApp->installEventFilter(this); }
    ~PaintWatcher() override { qApp->removeEventFilter(this); }

    void arm(std::function<void()> after) {
        view_ = done_ = false;
        after_ = std::move(after);
    }
    bool done() const { return done_; }
    Clock::time_point end() const { return end_; }

    bool eventFilter(QObject *o, QEvent *e) override {
        auto *w = e->type() == QEvent::Paint ? qobject_cast<QWidget *>(o) : nullptr;
        if (w && !view_ && (w == target_ || target_->isAncestorOf(w))) {
            view_ = true;
            // Queued: runs once this paint pass has painted every dirty widget.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    end_ = Clock::now();
                    done_ = true;
                    if (after_)
                        after_();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget *target_;
    bool view_ = false;
    bool done_ = false;
    std::function<void()> after_;
    Clock::time_point end_;
};

// Clicks button and waits until its result is painted; returns milliseconds.
// The list opens modally, so its click returns only once `after` has closed it.
[[gnu::noinline]] double measureClick(QAbstractButton *button, PaintWatcher &paintWatcher,
                                      std::function<void()> after) {
    paintWatcher.arm(std::move(after));
    const auto t0 = Clock::now();
    button->click();
    while (!paintWatcher.done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return std::chrono::duration<double, std::milli>(paintWatcher.end() - t0).count();
}

long residentKib() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long peakKib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Lets the windows settle: start-up work, the first paint, the deferred calls.
void waitUntilIdle() {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char *argv[]) {
    const bool list = argc > 1 && std::strcmp(argv[1], "list") == 0;
    if (argc < 2 || (!list && std::strcmp(argv[1], "play") != 0)) {
        std::fprintf(stderr, "usage: bench_first_paint play|list [OPENINGS]\n");
        return 2;
    }
    const int openings = argc > 2 ? std::max(0, std::atoi(argv[2])) : 15;

    mv::Application app(argc, argv);
    app.prepare();

    mv::TfrmP frmP;
    mv::TfrmLista frmLista(&frmP);
    frmP.setFlagListWindow(&frmLista);
    mv::centreOnScreen(frmP);
    frmP.show();
    if (!QTest::qWaitForWindowExposed(&frmP)) {
        std::fprintf(stderr, "bench_first_paint: the main window was not shown\n");
        return 1;
    }
    waitUntilIdle();

    const long before = residentKib();
    double first = 0;
    std::vector<double> after;
    if (!list) {
        auto *play = frmP.findChild<QAbstractButton *>(QStringLiteral("btJogar"));
        PaintWatcher paintWatcher(frmP.findChild<QWidget *>(QStringLiteral("Image1")));
        first = measureClick(play, paintWatcher, nullptr);
    } else {
        auto *button = frmP.findChild<QAbstractButton *>(QStringLiteral("btCheck"));
        PaintWatcher paintWatcher(&frmLista);
        auto close = [&] { frmLista.close(); };
        first = measureClick(button, paintWatcher, close);
        for (int i = 0; i < openings; ++i) {
            waitUntilIdle();
            after.push_back(measureClick(button, paintWatcher, close));
        }
    }
    double median = 0;
    if (!after.empty()) {
        std::sort(after.begin(), after.end());
        const std::size_t n = after.size();
        median = n % 2 ? after[n / 2] : (after[n / 2 - 1] + after[n / 2]) / 2;
    }
    std::printf("first_ms=%.2f later_ms=%.2f rss_before_kib=%ld maxrss_kib=%ld\n", first, median,
                before, peakKib());
    return 0;
}
