// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace mv {

// The application icon: the six sizes built into the program.
QIcon applicationIcon();

} // namespace mv
