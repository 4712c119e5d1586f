// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_icon.h"

#include <QString>

namespace mv {

QIcon iconeDaAplicacao() {
    // Not looked up in the icon theme: the theme holds the same picture once installed, and its
    // lookup, which reads every installed theme's index, cost a quarter of the start-up.
    QIcon embutido;
    for (int lado : {16, 32, 48, 64, 128, 256})
        embutido.addFile(
            QStringLiteral(":/assets/icons/hicolor/%1x%1/apps/morvik-vexilaris.png").arg(lado),
            QSize(lado, lado));
    return embutido;
}

} // namespace mv
