// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_pictures.h"

#include <QPainter>

#include <algorithm>

namespace mv {

namespace {

QImage decode(int index, int density) {
    const QString name = QStringLiteral(":/assets/flags/%1%2.png")
                             .arg(index, 3, 10, QLatin1Char('0'))
                             .arg(density == 2 ? QStringLiteral("@2x") : QString());
    QImage picture(name);
    // Drawn from paint events: a missing picture leaves the place empty rather
    // than raise an error box that the next paint would raise again.
    if (picture.isNull()) {
        qWarning("flag picture %s is missing", qPrintable(name));
        return picture;
    }
    // Premultiplied once here, so each paint is a plain copy.
    picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(density);
    return picture;
}

} // namespace

FlagPictures &FlagPictures::img2() {
    static FlagPictures list;
    return list;
}

const QImage &FlagPictures::picture(int index, qreal ratio) {
    static const QImage none;
    if (index < 0 || index >= NumPaises) {
        qWarning("no flag picture %d", index);
        return none;
    }
    const int density = ratio > 1 ? 2 : 1;
    QImage &cached = (density == 2 ? two_ : one_)[static_cast<std::size_t>(index)];
    if (cached.isNull())
        cached = decode(index, density);
    return cached;
}

void FlagPictures::draw(QPainter &painter, const QRect &destination, int index) {
    QRect target(0, 0, Width, Height);
    target.moveCenter(destination.center());
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // At any other ratio than 1 and 2 the art is scaled, which needs smoothing.
    const bool scaled = ratio != 1 && ratio != 2;
    if (scaled) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
    painter.drawImage(target, picture(index, ratio));
    if (scaled)
        painter.restore();
}

int FlagPictures::decodedCount(int density) const {
    const auto &list = density == 2 ? two_ : one_;
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const QImage &i) { return !i.isNull(); }));
}

} // namespace mv
