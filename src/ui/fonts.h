// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace mv {

// Registers the Tahoma built into the program. Returns false when it could not
// be loaded; the windows then fall back to what the system offers under that name.
bool registerFonts();

// Tahoma at a character height of px pixels.
QFont tahoma(int px, bool bold = false);

} // namespace mv
