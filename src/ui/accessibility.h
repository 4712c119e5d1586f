// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>

class QWidget;

namespace mv {

// Gives a widget the role and name a screen reader announces for it. Widgets
// whose class Qt already describes well (buttons, labels, status bar) need
// only a name; this is for the panels and pictures Qt would call "client".
void setAccessible(QWidget *widget, QAccessible::Role role, const QString &name);

// Lets Qt's accessibility ask for those roles; called once, before the first
// window is made.
void installAccessibility();

} // namespace mv
