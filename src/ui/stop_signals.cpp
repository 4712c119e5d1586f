// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stop_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace mv {

#ifdef Q_OS_UNIX

namespace {

constexpr int StopSignalNumbers[] = {SIGTERM, SIGHUP, SIGINT};
// [0] is written by the handler, [1] read by the event loop.
int socketPair[2] = {-1, -1};
struct sigaction previousActions[3];

extern "C" void onSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // The write end never blocks: when the pair is full, a stop is already
    // waiting to be read, and this one adds nothing to it.
    [[maybe_unused]] const ssize_t written = ::write(socketPair[0], &number, 1);
    errno = savedErrno;
}

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, socketPair) != 0)
        return;
    notifier_ = new QSocketNotifier(socketPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::readSignal);
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(StopSignalNumbers[i], &action, &previousActions[i]);
}

StopSignals::~StopSignals() {
    if (!notifier_)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(StopSignalNumbers[i], &previousActions[i], nullptr);
    delete notifier_;
    ::close(socketPair[0]);
    ::close(socketPair[1]);
    socketPair[0] = socketPair[1] = -1;
}

void StopSignals::readSignal() {
    // Every signal that arrived since the last read asks for the same stop:
    // the first one read is told, the rest are drained with it.
    unsigned char first = 0;
    bool any = false;
    unsigned char numbers[256];
    ssize_t n;
    while ((n = ::read(socketPair[1], numbers, sizeof numbers)) > 0) {
        if (!any)
            first = numbers[0];
        any = true;
    }
    if (any)
        Q_EMIT stopRequested(first);
}

#else

StopSignals::StopSignals(QObject *parent) : QObject(parent) {}
StopSignals::~StopSignals() = default;
void StopSignals::readSignal() {}

#endif

} // namespace mv
