#include "fonts.h"

#include <QFontDatabase>
#include <QString>

namespace mv {

bool registarFontes() {
    bool ok = true;
    for (const char *ficheiro : {":/fonts/tahoma.ttf", ":/fonts/tahomabd.ttf"})
        ok = QFontDatabase::addApplicationFont(QString::fromLatin1(ficheiro)) >= 0 && ok;
    return ok;
}

QFont tahoma(int px, bool negrito) {
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(px);
    fonte.setBold(negrito);
    return fonte;
}

} // namespace mv
