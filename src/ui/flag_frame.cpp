// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_frame.h"

#include "pixel_outline.h"
#include "qt_colour.h"

#include <QPainter>

namespace mv {

FlagFrame::FlagFrame(QWidget *parent) : QWidget(parent) {}

void FlagFrame::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    fillOutlined(painter, rect(), toQColor(FlagFrameColour), Qt::black);
}

} // namespace mv
