// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace mv {

// The 197 flags, 120 x 80 each, on one sheet compiled into the program:
// flag i at x = 120 * (i mod 4), y = 80 * (i div 4). The sheet is decoded
// once, when a flag is first drawn, and both windows draw from that one image.
class FlagSheet {
public:
    static constexpr int Largura = 120;
    static constexpr int Altura = 80;

    static const QImage &folha();
    static QRect celula(int indice);
    // Draws flag indice centred in destino, at its own size.
    static void desenhar(QPainter &pintor, const QRect &destino, int indice);
};

} // namespace mv
