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
QString errorText(const QString &message);

// Shows the box over the active window and returns when the player dismisses it.
void reportError(const QString &message);

// The message of an exception caught by catch (...), for the report.
QString exceptionMessage(std::exception_ptr error);

// Runs an event handler as the event loop does: an error that leaves it is
// reported and the program goes on. The box is shown once the handler has
// unwound, so no exception is alive while the player reads it.
template <typename Handler> void runHandler(Handler &&handler) {
    QString error;
    bool failed = false;
    try {
        handler();
    } catch (...) {
        error = exceptionMessage(std::current_exception());
        failed = true;
    }
    if (failed)
        reportError(error);
}

} // namespace mv
