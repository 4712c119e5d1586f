// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Closes every modal window that opens while it lives and keeps what each
// showed, so a test never waits for a player to press OK.

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QTimer>

namespace mv::teste {

struct CaixaVista {
    QString objeto;
    QString titulo;
    QString texto;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> botoes;
};

class ModalWatcher : public QObject {
public:
    ModalWatcher() {
        connect(&relogio_, &QTimer::timeout, this, &ModalWatcher::verificar);
        relogio_.start(5);
    }

    QList<CaixaVista> caixas;

private:
    void verificar() {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela)
            return;
        CaixaVista vista;
        vista.objeto = janela->objectName();
        vista.titulo = janela->windowTitle();
        if (auto *caixa = qobject_cast<QMessageBox *>(janela)) {
            vista.texto = caixa->text();
            vista.icone = caixa->icon();
            const QList<QAbstractButton *> botoes = caixa->buttons();
            for (QAbstractButton *b : botoes)
                vista.botoes.append(caixa->standardButton(b));
        }
        caixas.append(vista);
        if (auto *dialogo = qobject_cast<QDialog *>(janela))
            dialogo->done(QDialog::Rejected);
        else
            janela->close();
    }

    QTimer relogio_;
};

} // namespace mv::teste
