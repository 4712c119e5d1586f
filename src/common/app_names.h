// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

// The program's organisation and application names. The desktop knows the
// program by them, and the totals live under them: the key
// Software\<organisation>\<application> of the current user's store, which on
// Linux is the file <organisation>/<application>.conf in the user's
// configuration folder.
inline const QString OrganizationName = QStringLiteral("Morvik");
inline const QString ApplicationName = QStringLiteral("Morvik Vexilaris2");

// The store's key as the store's operations name it, with its final backslash.
inline QString storeKeyPath() {
    return QStringLiteral("Software\\") + OrganizationName + u'\\' + ApplicationName + u'\\';
}

} // namespace mv
