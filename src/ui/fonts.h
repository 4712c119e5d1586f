// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace mv {

// Registers the Tahoma built into the program. Should it fail to load, the
// windows fall back to what the system offers under that name.
void registerFonts();

// Tahoma at a character height of px pixels.
QFont tahoma(int px, bool bold = false);

} // namespace mv
