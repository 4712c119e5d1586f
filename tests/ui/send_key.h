// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace mv::test {

// One key pressed and released on a widget, delivered at once: as typing
// reaches the widget, without the window having to be active.
inline void sendKey(QWidget *target, int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    const QString &text = QString()) {
    QKeyEvent pressed(QEvent::KeyPress, keyCode, modifiers, text);
    QApplication::sendEvent(target, &pressed);
    QKeyEvent released(QEvent::KeyRelease, keyCode, modifiers, text);
    QApplication::sendEvent(target, &released);
}

} // namespace mv::test
