// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

namespace mv {

// Turns SIGTERM, SIGHUP and SIGINT into the Qt signal stopRequested, emitted
// from the event loop: the signal handler only writes the signal's number
// into a socket pair, which is all it may safely do. One instance at a time;
// the previous handlers come back when it is destroyed. Does nothing where
// there are no POSIX signals.
class StopSignals : public QObject {
    Q_OBJECT
public:
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

Q_SIGNALS:
    void stopRequested(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *notifier_ = nullptr;
};

} // namespace mv
