// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_value_store.h"

namespace mv {

bool KeyValueStore::isTheKey(const QString &path) {
    QString c = path;
    while (c.endsWith(QLatin1Char('\\')))
        c.chop(1);
    return c.compare(QStringLiteral("Software\\Morvik\\Morvik Vexilaris2"), Qt::CaseInsensitive) ==
           0;
}

} // namespace mv
