// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_frame.h"

#include "qt_colour.h"

#include <QPainter>

namespace mv {

FlagFrame::FlagFrame(QWidget *parent) : QWidget(parent) {}

void FlagFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(FlagFrameColour));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace mv
