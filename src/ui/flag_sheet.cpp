// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "flag_sheet.h"

#include <QPainter>

namespace mv {

const QImage &FlagSheet::folha() {
    static const QImage imagem(QStringLiteral(":/assets/flags.png"));
    return imagem;
}

QRect FlagSheet::celula(int indice) {
    return QRect(Largura * (indice % 4), Altura * (indice / 4), Largura, Altura);
}

void FlagSheet::desenhar(QPainter &pintor, const QRect &destino, int indice) {
    QRect alvo(0, 0, Largura, Altura);
    alvo.moveCenter(destino.center());
    pintor.drawImage(alvo, folha(), celula(indice));
}

} // namespace mv
