// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style_loader.h"

#include "app_info.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPalette>
#include <QStyleFactory>

namespace mv {

namespace {

const QString StyleFolder = QStringLiteral(":/styles");

// The style's base name as built in, or an empty text when there is none.
QString findStyle(const QString &name) {
    const QStringList sheets = QDir(StyleFolder).entryList({QStringLiteral("*.qss")}, QDir::Files);
    for (const QString &sheet : sheets) {
        const QString base = sheet.chopped(4);
        if (base.compare(name, Qt::CaseInsensitive) == 0)
            return base;
    }
    return {};
}

QString readText(const QString &filePath) {
    QFile f(filePath);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Lines "Role = #rrggbb" or "Group:Role = #rrggbb"; '#' at the start of a line
// begins a comment.
QPalette readPalette(const QString &text) {
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    QPalette palette;
    const QStringList rows = text.split(QLatin1Char('\n'));
    for (const QString &row : rows) {
        const QString l = row.trimmed();
        const qsizetype equals = l.indexOf(QLatin1Char('='));
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')) || equals < 0)
            continue;
        QString key = l.left(equals).trimmed();
        const QColor colour(l.mid(equals + 1).trimmed());
        int group = QPalette::All;
        if (const qsizetype two = key.indexOf(QLatin1Char(':')); two >= 0) {
            group = groups.keyToValue(key.left(two).toLatin1().constData());
            key = key.mid(two + 1);
        }
        const int role = roles.keyToValue(key.toLatin1().constData());
        if (role >= 0 && group >= 0 && colour.isValid())
            palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), colour);
    }
    return palette;
}

} // namespace

bool applyStyle(const QString &name) {
    const QString base = findStyle(name);
    if (base.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, ApplicationTitle,
                        QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
        box.setObjectName(QStringLiteral("estiloEmFalta"));
        // Shown before any style: the button is the plain word, as under Sky.
        box.button(QMessageBox::Close)->setIcon(QIcon());
        box.exec();
        return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(
        readPalette(readText(StyleFolder + u'/' + base + QStringLiteral(".palette"))));
    qApp->setStyleSheet(readText(StyleFolder + u'/' + base + QStringLiteral(".qss")));
    return true;
}

} // namespace mv
