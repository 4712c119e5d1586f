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
    : QLabel(parent), colour_(VerdictRightColour.r, VerdictRightColour.g, VerdictRightColour.b) {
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
    const QColor white(VerdictTextColour.r, VerdictTextColour.g, VerdictTextColour.b);
    paintColouredPanel(painter, *this, colour_, white, text());
}

void VerdictPanel::announce() {
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace mv
