// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Child processes of the tests: started, read and awaited by state, never by the clock. Each
// wait ends when the state comes, or fails after HangBoundMs, a bound for a child that hangs,
// far beyond what a slow or busy machine needs.

#include <QByteArray>
#include <QProcess>
#include <QtGlobal>

namespace mv::test {

constexpr int HangBoundMs = 300000;

// Starts p. Under Wine, creating a process fails now and then on a busy machine (the new process
// dies before any code of ours runs in it, and QProcess says "Process failed to start"): such a
// start is tried again, three times at most, and each retry is logged. A program that cannot be
// started fails all three.
inline bool startChild(QProcess &p) {
    constexpr int Attempts = 3;
    for (int attempt = 1;; ++attempt) {
        p.start();
        if (p.waitForStarted(HangBoundMs))
            return true;
        if (p.error() != QProcess::FailedToStart || attempt == Attempts)
            return false;
        qWarning("retry %d of %d: %s did not start: %s", attempt, Attempts - 1,
                 qPrintable(p.program()), qPrintable(p.errorString()));
    }
}

// Reads p's standard output until it holds marker; false if p ends or hangs first.
inline bool readUntil(QProcess &p, const QByteArray &marker, QByteArray *said = nullptr) {
    QByteArray all;
    while (!all.contains(marker)) {
        if (!p.waitForReadyRead(HangBoundMs))
            return false;
        all += p.readAllStandardOutput();
    }
    if (said)
        *said = all;
    return true;
}

} // namespace mv::test
