// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_centre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace mv {

void centrarNoEcra(QWidget &janela) {
    const QScreen *ecra = janela.screen() ? janela.screen() : QGuiApplication::primaryScreen();
    if (!ecra)
        return;
    QRect lugar = janela.frameGeometry();
    lugar.moveCenter(ecra->availableGeometry().center());
    janela.move(lugar.topLeft());
}

} // namespace mv
