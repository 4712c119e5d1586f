// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace mv {

// An icon whose picture file is read when it is first drawn, not when the
// button is made: the buttons of the game screen cost nothing at start-up.
// filePath names the 1x picture, x.png; the 2x one, x@2x.png, is taken beside
// it when it exists.
QIcon lazyIcon(const QString &filePath);

} // namespace mv
