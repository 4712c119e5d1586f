// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <exception>

namespace mv {

// The application's default error report: a box with the program's title, the
// error's message, an error icon and one OK button.

// The message as the box shows it: a full stop is added when the code of its
// last character is above that of the full stop.
QString textoDoErro(const QString &mensagem);

// Shows the box and returns when the player dismisses it.
void relatarErro(const QString &mensagem);

// The message of an exception caught by catch (...), for the report.
QString mensagemDaExcecao(std::exception_ptr erro);

// Runs an event handler as the event loop does: an error that leaves it is
// reported and the program goes on. The box is shown once the handler has
// unwound, so no exception is alive while the player reads it.
template <typename Handler> void correrHandler(Handler &&handler) {
    QString erro;
    bool falhou = false;
    try {
        handler();
    } catch (...) {
        erro = mensagemDaExcecao(std::current_exception());
        falhou = true;
    }
    if (falhou)
        relatarErro(erro);
}

} // namespace mv
