// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "colours.h"

#include <QColor>

namespace mv {

// One of the game's colours as Qt paints it.
inline QColor toQColor(Colour c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace mv
