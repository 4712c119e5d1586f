// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "key_value_store.h"

#include "app_names.h"

namespace mv {

bool KeyValueStore::isTheKey(const QString &path) {
    static const QString key = storeKeyPath().chopped(1);
    QString c = path;
    while (c.endsWith(QLatin1Char('\\')))
        c.chop(1);
    return c.compare(key, Qt::CaseInsensitive) == 0;
}

} // namespace mv
