// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QRect;
class QString;
class QToolButton;
class QWidget;

namespace mv {

// A flat button that shows one of the button pictures (assets/buttons/<picture>.png,
// 32 x 32, with its 2x art), framed only under the mouse, never taking the
// focus; named for the tests and, by accessibleName, for a screen reader.
QToolButton *pictureButton(QWidget *parent, const char *name, const char *picture,
                           const QString &accessibleName, const QRect &place);

} // namespace mv
