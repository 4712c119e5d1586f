// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "error_report.h"

#include "app_info.h"
#include "error.h"

#include <QApplication>
#include <QMessageBox>

namespace mv {

QString errorText(const QString &message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void reportError(const QString &message) {
    // The box is the dialog of the window the player was in (none before the first one shows),
    // so the window system keeps it over that window, which it blocks: a Wayland compositor,
    // which places every window itself, would otherwise open it wherever it opens new windows.
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, errorText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setObjectName(QStringLiteral("relatorioErro"));
    box.exec();
}

QString exceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido");
    }
}

} // namespace mv
