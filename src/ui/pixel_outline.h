// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QColor;
class QPainter;
class QRect;

namespace mv {

// Fills `area` and outlines it, both on whole device pixels: at any scale of
// the screen the outline is the outermost ring of the filled pixels, equally
// thick on all four sides (one device pixel per logical pixel, rounded, at
// least one), with no fill outside it.
void fillOutlined(QPainter &painter, const QRect &area, const QColor &fill, const QColor &edge);

} // namespace mv
