// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app_names.h"
#include "app_version.h"

#include <QString>

namespace mv {

// The program's names as the desktop and the message boxes know them, beside
// the organisation and application names of app_names.h. ApplicationName is
// also the class X11 gives the windows: the desktop entry's StartupWMClass.
inline const QString ApplicationTitle = QStringLiteral("Morvik Vexilaris");
inline const QString DesktopFileName = QStringLiteral("io.github.morvik.MorvikVexilaris");
inline const QString ApplicationVersion = QStringLiteral(MV_VERSION);
inline const QString StyleName = QStringLiteral("Sky");

} // namespace mv
