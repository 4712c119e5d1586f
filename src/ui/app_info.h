// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app_version.h"

#include <QString>

namespace mv {

// The program's names, as the desktop, the message boxes and the score store know them.
inline const QString TituloAplicacao = QStringLiteral("Morvik Vexilaris");
inline const QString NomeOrganizacao = QStringLiteral("Morvik");
// Also the class X11 gives the windows: the desktop entry's StartupWMClass.
inline const QString NomeAplicacao = QStringLiteral("Morvik Vexilaris2");
inline const QString FicheiroDesktop = QStringLiteral("io.github.morvik.MorvikVexilaris");
inline const QString VersaoAplicacao = QStringLiteral(MV_VERSION);
inline const QString NomeEstilo = QStringLiteral("Sky");

} // namespace mv
