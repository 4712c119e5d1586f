// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pixel_outline.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>

namespace mv {

// A pen one logical pixel wide straddles the rectangle's edge: scaled by 1.5
// or 2 it lands between device pixels and is cut by the widget's clip on the
// top and left. Here every edge is a rectangle of whole device pixels, found
// as the raster engine finds the pixels of a scaled fill: by rounding the
// edges of the mapped rectangle.
void fillOutlined(QPainter &painter, const QRect &area, const QColor &fill, const QColor &edge) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF mapped = toDevice.mapRect(QRectF(area));
    const int left = qRound(mapped.left());
    const int top = qRound(mapped.top());
    const int right = qRound(mapped.right());
    const int bottom = qRound(mapped.bottom());
    const int thickness = std::max(1, qRound(toDevice.m11()));
    const QTransform toLogical = toDevice.inverted();
    const auto paintDevicePixels = [&](int x0, int y0, int x1, int y1, const QColor &colour) {
        painter.fillRect(toLogical.mapRect(QRectF(QPointF(x0, y0), QPointF(x1, y1))), colour);
    };
    paintDevicePixels(left, top, right, bottom, fill);
    paintDevicePixels(left, top, right, top + thickness, edge);
    paintDevicePixels(left, bottom - thickness, right, bottom, edge);
    paintDevicePixels(left, top, left + thickness, bottom, edge);
    paintDevicePixels(right - thickness, top, right, bottom, edge);
}

} // namespace mv
