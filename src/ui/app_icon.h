// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace mv {

// The window icon: the four sizes up to 64 pixels built into the program.
QIcon applicationIcon();

} // namespace mv
