// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app_version.h"

#include <QString>

namespace mv {

// The program's names, as the desktop, the message boxes and the score store know them.
inline const QString ApplicationTitle = QStringLiteral("Morvik Vexilaris");
inline const QString OrganizationName = QStringLiteral("Morvik");
// Also the class X11 gives the windows: the desktop entry's StartupWMClass.
inline const QString ApplicationName = QStringLiteral("Morvik Vexilaris2");
inline const QString DesktopFileName = QStringLiteral("io.github.morvik.MorvikVexilaris");
inline const QString ApplicationVersion = QStringLiteral(MV_VERSION);
inline const QString StyleName = QStringLiteral("Sky");

} // namespace mv
