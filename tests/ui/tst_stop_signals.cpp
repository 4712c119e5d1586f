// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// The stop signals alone: a burst of them while the event loop is busy, and
// the handlers that were in place before, which come back afterwards.

#include "stop_signals.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <future>
#include <memory>
#include <thread>

using mv::StopSignals;

namespace {

std::atomic<int> heardByOther{0};

extern "C" void otherHandler(int) {
    heardByOther.fetch_add(1);
}

// The action in place for a signal now.
void (*currentHandler(int signalNumber))(int) {
    struct sigaction now = {};
    ::sigaction(signalNumber, nullptr, &now);
    return now.sa_handler;
}

} // namespace

class TstStopSignals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ctrl-C held down while the main thread is busy (waiting for the
    // store's lock, writing the file): the signals pile up unread. None of
    // them may block the thread it interrupts, and the stop still arrives.
    void aBurstOfSignalsNeverBlocksAndStillStops() {
        // Left in place if a handler hangs, so the hung thread never sees its
        // pair closed under it.
        auto *stopSignals = new StopSignals;
        QSignalSpy stops(stopSignals, &StopSignals::stopRequested);
        constexpr int Burst = 20000; // far more than any socket buffer holds
        // Raised on a thread of its own while this one reads nothing, as a
        // busy main thread does; a handler that hung there is reported
        // instead of hanging the test.
        const auto raised = std::make_shared<std::promise<void>>();
        std::future<void> allRaised = raised->get_future();
        std::thread raiser([raised] {
            for (int i = 0; i < Burst; ++i)
                ::raise(SIGINT);
            raised->set_value();
        });
        if (allRaised.wait_for(std::chrono::minutes(2)) != std::future_status::ready) {
            raiser.detach();
            QFAIL("a signal handler blocked on a full socket pair");
        }
        raiser.join();
        QVERIFY(stops.wait(60000));
        QCOMPARE(stops.first().first().toInt(), int(SIGINT));
        delete stopSignals;
    }

    // Whatever handled the three signals before is put back when the
    // program's handler goes, so nothing after it inherits that handler.
    void thePreviousHandlersComeBack_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void thePreviousHandlersComeBack() {
        QFETCH(int, signalNumber);
        struct sigaction other = {};
        other.sa_handler = otherHandler;
        sigemptyset(&other.sa_mask);
        struct sigaction before = {};
        QCOMPARE(::sigaction(signalNumber, &other, &before), 0);
        {
            StopSignals stopSignals;
            QVERIFY(currentHandler(signalNumber) != otherHandler);
        }
        QVERIFY(currentHandler(signalNumber) == otherHandler);
        heardByOther = 0;
        ::raise(signalNumber);
        QCOMPARE(heardByOther.load(), 1);
        ::sigaction(signalNumber, &before, nullptr);
    }
};

QTEST_GUILESS_MAIN(TstStopSignals)
#include "tst_stop_signals.moc"
