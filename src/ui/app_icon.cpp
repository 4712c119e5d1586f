// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app_icon.h"

#include <QString>

namespace mv {

QIcon applicationIcon() {
    // Not looked up in the icon theme: the theme holds the same picture once installed, and its
    // lookup, which reads every installed theme's index, cost a quarter of the start-up. Only the
    // sizes a title bar or task bar draws: launchers and software centres take the installed
    // 128 and 256 pixel pictures, and decoding them here doubled the work after the window shows.
    QIcon embedded;
    for (int side : {16, 32, 48, 64})
        embedded.addFile(
            QStringLiteral(":/assets/icons/hicolor/%1x%1/apps/morvik-vexilaris.png").arg(side),
            QSize(side, side));
    return embedded;
}

} // namespace mv
