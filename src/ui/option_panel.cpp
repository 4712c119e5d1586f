// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "option_panel.h"

#include "coloured_panel.h"
#include "fonts.h"

#include <QPainter>

namespace mv {

OptionPanel::OptionPanel(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(tahoma(13, true));
}

void OptionPanel::setCor(const QColor &cor) {
    cor_ = cor;
    update();
}

void OptionPanel::paintEvent(QPaintEvent *) {
    QPainter pintor(this);
    // The caption keeps the standard window-text black whatever the style.
    pintarPainelColorido(pintor, *this, cor_, Qt::black, text());
}

} // namespace mv
