// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "status_bar.h"

#include "accessibility.h"

#include <QLabel>

namespace mv {

StatusBar::StatusBar(QWidget *parent) : QFrame(parent) {
    setAccessible(this, QAccessible::StatusBar, QStringLiteral("Barra de estado"));
    for (int n = 0; n < 3; ++n) {
        // Placed by hand, not added to the bar's own layout, so the widths
        // stay exact whatever the style's margins.
        panels_[n] = new QLabel(this);
        panels_[n]->setObjectName(QStringLiteral("SBPainel%1").arg(n));
        panels_[n]->setAlignment(Qt::AlignCenter);
    }
}

void StatusBar::setPanelText(int panel, const QString &caption) {
    panels_[panel]->setText(caption);
}

QString StatusBar::panelText(int panel) const {
    return panels_[panel]->text();
}

void StatusBar::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    const int h = height();
    panels_[0]->setGeometry(0, 0, Panel0Width, h);
    panels_[1]->setGeometry(Panel0Width, 0, Panel1Width, h);
    const int x2 = Panel0Width + Panel1Width;
    panels_[2]->setGeometry(x2, 0, qMax(0, width() - x2), h);
}

} // namespace mv
