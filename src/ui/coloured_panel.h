// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>

class QPainter;
class QString;
class QWidget;

namespace mv {

// Paints a panel whose colours are its own whatever the style: the background
// and the caption centred on one line; only the 1-pixel border takes the
// style's colour.
void paintColouredPanel(QPainter &painter, const QWidget &panel, const QColor &background,
                        const QColor &textColour, const QString &text);

} // namespace mv
