// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "option_panel.h"

#include "coloured_panel.h"
#include "fonts.h"

#include <QMouseEvent>
#include <QPainter>

namespace mv {

OptionPanel::OptionPanel(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFont(tahoma(13, true));
    setCheckable(true);
    setAutoExclusive(true);
}

void OptionPanel::setCor(const QColor &cor, bool escolhida) {
    cor_ = cor;
    // Auto-exclusive, a checkable button reads as a radio button; but such a
    // button is unchecked only by checking another, so the rule is lifted while
    // the state follows the colour.
    setAutoExclusive(false);
    setChecked(escolhida);
    setAutoExclusive(true);
    update();
}

void OptionPanel::paintEvent(QPaintEvent *) {
    QPainter pintor(this);
    // The caption keeps the standard window-text black whatever the style.
    pintarPainelColorido(pintor, *this, cor_, Qt::black, text());
}

void OptionPanel::mouseDoubleClickEvent(QMouseEvent *evento) {
    // The window system sends press, release, double-click, release: the first
    // press and release were the click. Qt would take the double-click for a
    // second press, and so for a second answer.
    evento->accept();
}

} // namespace mv
