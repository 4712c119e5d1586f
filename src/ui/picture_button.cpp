// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture_button.h"

#include "lazy_icon.h"

#include <QToolButton>

namespace mv {

QToolButton *pictureButton(QWidget *parent, const char *name, const char *picture,
                           const QString &accessibleName, const QRect &place) {
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(lazyIcon(QStringLiteral(":/assets/buttons/%1.png").arg(QLatin1String(picture))));
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(accessibleName);
    b->setGeometry(place);
    return b;
}

} // namespace mv
