// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "status_bar.h"

#include "accessibility.h"

#include <QLabel>

namespace mv {

StatusBar::StatusBar(QWidget *parent) : QFrame(parent) {
    definirAcessivel(this, QAccessible::StatusBar, QStringLiteral("Barra de estado"));
    for (int n = 0; n < 3; ++n) {
        // Placed by hand, not added to the bar's own layout, so the widths
        // stay exact whatever the style's margins.
        paineis_[n] = new QLabel(this);
        paineis_[n]->setObjectName(QStringLiteral("SBPainel%1").arg(n));
        paineis_[n]->setAlignment(Qt::AlignCenter);
    }
}

void StatusBar::escrever(int painel, const QString &texto) {
    paineis_[painel]->setText(texto);
}

QString StatusBar::texto(int painel) const {
    return paineis_[painel]->text();
}

void StatusBar::resizeEvent(QResizeEvent *evento) {
    QFrame::resizeEvent(evento);
    const int h = height();
    paineis_[0]->setGeometry(0, 0, LarguraPainel0, h);
    paineis_[1]->setGeometry(LarguraPainel0, 0, LarguraPainel1, h);
    const int x2 = LarguraPainel0 + LarguraPainel1;
    paineis_[2]->setGeometry(x2, 0, qMax(0, width() - x2), h);
}

} // namespace mv
