// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_icon.h"

#include <QString>

namespace mv {

QIcon iconeDaAplicacao() {
    QIcon embutido;
    for (int lado : {16, 32, 48, 64, 128, 256})
        embutido.addFile(
            QStringLiteral(":/assets/icons/hicolor/%1x%1/apps/morvik-vexilaris.png").arg(lado),
            QSize(lado, lado));
    return QIcon::fromTheme(QStringLiteral("morvik-vexilaris"), embutido);
}

} // namespace mv
