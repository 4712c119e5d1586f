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
class TraducaoQt : public QTranslator {
public:
    QString translate(const char *contexto, const char *texto, const char *desambiguacao,
                      int n) const override {
        QString traduzido = QTranslator::translate(contexto, texto, desambiguacao, n);
        if (traduzido.isEmpty() && qstrcmp(contexto, "QPlatformTheme") == 0)
            traduzido = QTranslator::translate("QDialogButtonBox", texto, desambiguacao, n);
        return traduzido;
    }
};

} // namespace

void instalarTraducoes() {
    static TraducaoQt traducao;
    if (traducao.isEmpty() && !traducao.load(QStringLiteral(":/translations/qt_pt_PT.qm")))
        return; // Qt's own English texts, then
    QCoreApplication::installTranslator(&traducao);
}

} // namespace mv
