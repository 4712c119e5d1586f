// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "verdict_panel.h"

#include "accessibility.h"
#include "coloured_panel.h"
#include "fonts.h"
#include "qt_colour.h"

#include <QAccessible>
#include <QPainter>

namespace mv {

VerdictPanel::VerdictPanel(QWidget *parent)
    : QLabel(parent), colour_(toQColor(VerdictRightColour)) {
    setFont(tahoma(16, true));
    setAccessible(this, QAccessible::Notification, QString());
}

void VerdictPanel::showVerdict(const QColor &colour, const QString &caption) {
    colour_ = colour;
    setText(caption);
    setAccessibleName(caption);
    setVisible(true);
    announce();
    update();
}

void VerdictPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    paintColouredPanel(painter, *this, colour_, toQColor(VerdictTextColour), text());
}

void VerdictPanel::announce() {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace mv
