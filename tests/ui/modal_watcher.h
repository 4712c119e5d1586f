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

namespace mv::test {

struct SeenBox {
    QString object;
    QString owner; // the object name of the window it belongs to; empty when it has none
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttonList;
};

class ModalWatcher : public QObject {
public:
    ModalWatcher() {
        connect(&clock_, &QTimer::timeout, this, &ModalWatcher::check);
        clock_.start(5);
    }

    QList<SeenBox> boxes;

private:
    void check() {
        QWidget *window = QApplication::activeModalWidget();
        if (!window)
            return;
        SeenBox view;
        view.object = window->objectName();
        if (const QWidget *parent = window->parentWidget())
            view.owner = parent->window()->objectName();
        view.title = window->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            view.text = box->text();
            view.icon = box->icon();
            const QList<QAbstractButton *> buttonList = box->buttons();
            for (QAbstractButton *b : buttonList)
                view.buttonList.append(box->standardButton(b));
        }
        boxes.append(view);
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    }

    QTimer clock_;
};

} // namespace mv::test
