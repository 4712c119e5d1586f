// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace mv {

namespace {

// Qt's European-Portuguese translation keeps the standard buttons' texts
// under the box that once drew them, QDialogButtonBox; Qt 6 asks for them
// under QPlatformTheme. The same words serve both.
class QtTranslation : public QTranslator {
public:
    QString translate(const char *context, const char *text, const char *disambiguation,
                      int n) const override {
        QString translatedText = QTranslator::translate(context, text, disambiguation, n);
        if (translatedText.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0)
            translatedText = QTranslator::translate("QDialogButtonBox", text, disambiguation, n);
        return translatedText;
    }
};

} // namespace

void installTranslations() {
    static QtTranslation translation;
    if (translation.isEmpty() && !translation.load(QStringLiteral(":/translations/qt_pt_PT.qm")))
        return; // Qt's own English texts, then
    QCoreApplication::installTranslator(&translation);
}

} // namespace mv
