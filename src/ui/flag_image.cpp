// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_image.h"

#include "flag_pictures.h"

#include <QPainter>

namespace mv {

FlagImage::FlagImage(QWidget *parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void FlagImage::mostrar(int indice) {
    indice_ = indice;
    update();
}

void FlagImage::paintEvent(QPaintEvent *) {
    if (indice_ < 0)
        return;
    QPainter pintor(this);
    FlagPictures::img2().desenhar(pintor, rect(), indice_);
}

} // namespace mv
