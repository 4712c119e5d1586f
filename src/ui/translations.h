// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

// Puts Qt's own texts (the edit boxes' context menu, the standard buttons of
// the boxes) in European Portuguese, from the translation built into the
// program. Called once, after the application object is made and before the
// first window or box.
void installTranslations();

} // namespace mv
