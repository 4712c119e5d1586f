#pragma once

#include <QString>

namespace mv {

// The program's names, as the desktop, the message boxes and the score store know them.
inline const QString TituloAplicacao = QStringLiteral("Morvik Vexilaris");
inline const QString NomeOrganizacao = QStringLiteral("Morvik");
inline const QString NomeAplicacao = QStringLiteral("Morvik Vexilaris2");
inline const QString FicheiroDesktop = QStringLiteral("io.github.morvik.MorvikVexilaris");
inline const QString VersaoAplicacao = QStringLiteral("1.0.0");
inline const QString NomeEstilo = QStringLiteral("Sky");

} // namespace mv
