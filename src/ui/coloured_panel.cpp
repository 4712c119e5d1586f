// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "coloured_panel.h"

#include <QPainter>
#include <QWidget>

namespace mv {

void pintarPainelColorido(QPainter &pintor, const QWidget &painel, const QColor &fundo,
                          const QColor &corTexto, const QString &texto) {
    const QRect area = painel.rect();
    pintor.fillRect(area, fundo);
    pintor.setPen(painel.palette().color(QPalette::Mid));
    pintor.drawRect(area.adjusted(0, 0, -1, -1));
    pintor.setFont(painel.font());
    pintor.setPen(corTexto);
    pintor.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, texto);
}

} // namespace mv
