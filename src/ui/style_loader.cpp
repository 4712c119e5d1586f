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

const QString PastaEstilos = QStringLiteral(":/styles");

// The style's base name as built in, or an empty text when there is none.
QString procurar(const QString &nome) {
    const QStringList folhas = QDir(PastaEstilos).entryList({QStringLiteral("*.qss")}, QDir::Files);
    for (const QString &folha : folhas) {
        const QString base = folha.chopped(4);
        if (base.compare(nome, Qt::CaseInsensitive) == 0)
            return base;
    }
    return {};
}

QString lerTexto(const QString &ficheiro) {
    QFile f(ficheiro);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

// Lines "Role = #rrggbb" or "Group:Role = #rrggbb"; '#' at the start of a line
// begins a comment.
QPalette lerPaleta(const QString &texto) {
    const QMetaEnum papeis = QMetaEnum::fromType<QPalette::ColorRole>();
    const QMetaEnum grupos = QMetaEnum::fromType<QPalette::ColorGroup>();
    QPalette paleta;
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (const QString &linha : linhas) {
        const QString l = linha.trimmed();
        const qsizetype igual = l.indexOf(QLatin1Char('='));
        if (l.isEmpty() || l.startsWith(QLatin1Char('#')) || igual < 0)
            continue;
        QString chave = l.left(igual).trimmed();
        const QColor cor(l.mid(igual + 1).trimmed());
        int grupo = QPalette::All;
        if (const qsizetype dois = chave.indexOf(QLatin1Char(':')); dois >= 0) {
            grupo = grupos.keyToValue(chave.left(dois).toLatin1().constData());
            chave = chave.mid(dois + 1);
        }
        const int papel = papeis.keyToValue(chave.toLatin1().constData());
        if (papel >= 0 && grupo >= 0 && cor.isValid())
            paleta.setColor(QPalette::ColorGroup(grupo), QPalette::ColorRole(papel), cor);
    }
    return paleta;
}

} // namespace

bool aplicarEstilo(const QString &nome) {
    const QString base = procurar(nome);
    if (base.isEmpty()) {
        QMessageBox caixa(QMessageBox::Critical, TituloAplicacao,
                          QStringLiteral("Style '%1' not found").arg(nome), QMessageBox::Close);
        caixa.setObjectName(QStringLiteral("estiloEmFalta"));
        // Shown before any style: the button is the plain word, as under Sky.
        caixa.button(QMessageBox::Close)->setIcon(QIcon());
        caixa.exec();
        return false;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(
        lerPaleta(lerTexto(PastaEstilos + u'/' + base + QStringLiteral(".palette"))));
    qApp->setStyleSheet(lerTexto(PastaEstilos + u'/' + base + QStringLiteral(".qss")));
    return true;
}

} // namespace mv
