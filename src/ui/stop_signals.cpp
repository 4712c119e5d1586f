// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "stop_signals.h"

#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace mv {

#ifdef Q_OS_UNIX

namespace {

constexpr int Sinais[] = {SIGTERM, SIGHUP, SIGINT};
int par[2] = {-1, -1};
struct sigaction anteriores[3];

extern "C" void aoSinal(int sinal) {
    const int guardado = errno;
    const unsigned char numero = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t escrito = ::write(par[0], &numero, 1);
    errno = guardado;
}

} // namespace

StopSignals::StopSignals(QObject *parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0)
        return;
    notificador_ = new QSocketNotifier(par[1], QSocketNotifier::Read, this);
    connect(notificador_, &QSocketNotifier::activated, this, &StopSignals::ler);
    struct sigaction accao = {};
    accao.sa_handler = aoSinal;
    sigemptyset(&accao.sa_mask);
    accao.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Sinais[i], &accao, &anteriores[i]);
}

StopSignals::~StopSignals() {
    if (!notificador_)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(Sinais[i], &anteriores[i], nullptr);
    delete notificador_;
    ::close(par[0]);
    ::close(par[1]);
    par[0] = par[1] = -1;
}

void StopSignals::ler() {
    unsigned char numero = 0;
    if (::read(par[1], &numero, 1) == 1)
        Q_EMIT paragemPedida(numero);
}

#else

StopSignals::StopSignals(QObject *parent) : QObject(parent) {}
StopSignals::~StopSignals() = default;
void StopSignals::ler() {}

#endif

} // namespace mv
