// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace mv {

bool registerFonts() {
    // Bold text is emboldened from this face by the font engine.
    return QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf")) >= 0;
}

QFont tahoma(int px, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(px);
    font.setBold(bold);
    return font;
}

} // namespace mv
