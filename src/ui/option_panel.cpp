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

void OptionPanel::setColour(const QColor &colour, bool chosen) {
    colour_ = colour;
    // Auto-exclusive, a checkable button reads as a radio button; but such a
    // button is unchecked only by checking another, so the rule is lifted while
    // the state follows the colour.
    setAutoExclusive(false);
    setChecked(chosen);
    setAutoExclusive(true);
    update();
}

void OptionPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    // The caption keeps the standard window-text black whatever the style.
    paintColouredPanel(painter, *this, colour_, Qt::black, text());
}

void OptionPanel::mouseDoubleClickEvent(QMouseEvent *event) {
    // The window system sends press, release, double-click, release: the first
    // press and release were the click. Qt would take the double-click for a
    // second press, and so for a second answer.
    event->accept();
}

} // namespace mv
