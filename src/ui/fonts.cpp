// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace mv {

void registerFonts() {
    // Bold text is emboldened from this face by the font engine.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/tahoma.ttf"));
}

QFont tahoma(int px, bool bold) {
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(px);
    font.setBold(bold);
    return font;
}

} // namespace mv
