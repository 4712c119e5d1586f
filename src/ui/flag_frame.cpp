// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_frame.h"

#include "colours.h"

#include <QPainter>

namespace mv {

FlagFrame::FlagFrame(QWidget *parent) : QWidget(parent) {}

void FlagFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(FlagFrameColour.r, FlagFrameColour.g, FlagFrameColour.b));
    painter.setPen(Qt::black);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace mv
