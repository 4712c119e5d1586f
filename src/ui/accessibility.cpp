// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace mv {

namespace {

const char *const PropriedadePapel = "mvPapelAcessivel";

QAccessibleInterface *fabrica(const QString &, QObject *objeto) {
    auto *widget = qobject_cast<QWidget *>(objeto);
    if (!widget)
        return nullptr;
    const QVariant papel = widget->property(PropriedadePapel);
    if (!papel.isValid())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Role(papel.toInt()));
}

} // namespace

void definirAcessivel(QWidget *widget, QAccessible::Role papel, const QString &nome) {
    widget->setProperty(PropriedadePapel, int(papel));
    widget->setAccessibleName(nome);
}

void instalarAcessibilidade() {
    static const bool instalada = [] {
        QAccessible::installFactory(fabrica);
        return true;
    }();
    Q_UNUSED(instalada);
}

} // namespace mv
