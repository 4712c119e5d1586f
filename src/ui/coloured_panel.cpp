// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coloured_panel.h"

#include "pixel_outline.h"

#include <QPainter>
#include <QWidget>

namespace mv {

void paintColouredPanel(QPainter &painter, const QWidget &panel, const QColor &background,
                        const QColor &textColour, const QString &text) {
    const QRect area = panel.rect();
    fillOutlined(painter, area, background, panel.palette().color(QPalette::Mid));
    painter.setFont(panel.font());
    painter.setPen(textColour);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace mv
