// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coloured_panel.h"

#include <QPainter>
#include <QWidget>

namespace mv {

void paintColouredPanel(QPainter &painter, const QWidget &panel, const QColor &background,
                        const QColor &textColour, const QString &text) {
    const QRect area = panel.rect();
    painter.fillRect(area, background);
    painter.setPen(panel.palette().color(QPalette::Mid));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    painter.setFont(panel.font());
    painter.setPen(textColour);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
}

} // namespace mv
