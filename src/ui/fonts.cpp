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
#ifdef Q_OS_WIN
    // Hinted on the vertical only, as Linux's default hints it: Qt's FreeType on Windows hints
    // in full by default, which snaps strokes thin, rounds each letter's advance up and spaces
    // the emboldened captions out.
    font.setHintingPreference(QFont::PreferVerticalHinting);
#endif
    return font;
}

} // namespace mv
