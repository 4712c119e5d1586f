// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_image.h"

#include "flag_pictures.h"

#include <QPainter>

namespace mv {

FlagImage::FlagImage(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void FlagImage::showFlag(int index) {
    index_ = index;
    update();
}

void FlagImage::paintEvent(QPaintEvent *) {
    if (index_ < 0)
        return;
    QPainter painter(this);
    FlagPictures::img2().draw(painter, rect(), index_);
}

} // namespace mv
