// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verdict_panel.h"

#include "accessibility.h"
#include "coloured_panel.h"
#include "colours.h"
#include "fonts.h"

#include <QAccessible>
#include <QPainter>

namespace mv {

VerdictPanel::VerdictPanel(QWidget *parent)
    : QLabel(parent), cor_(CorVeredictoCerto.r, CorVeredictoCerto.g, CorVeredictoCerto.b) {
    setFont(tahoma(16, true));
    definirAcessivel(this, QAccessible::Notification, QString());
}

void VerdictPanel::mostrar(const QColor &cor, const QString &texto) {
    cor_ = cor;
    setText(texto);
    setAccessibleName(texto);
    setVisible(true);
    anunciar();
    update();
}

void VerdictPanel::paintEvent(QPaintEvent *) {
    QPainter pintor(this);
    const QColor branco(CorTextoVeredicto.r, CorTextoVeredicto.g, CorTextoVeredicto.b);
    pintarPainelColorido(pintor, *this, cor_, branco, text());
}

void VerdictPanel::anunciar() {
    QAccessibleEvent alerta(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alerta);
}

} // namespace mv
