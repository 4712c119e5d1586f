// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// Applies the built-in style of that name (case ignored) to the whole
// application: its palette and its style sheet over Fusion. When no style of
// that name is built in, shows "Style '<name>' not found" with a single Close
// button, leaves the standard look and returns false.
bool applyStyle(const QString &name);

} // namespace mv
