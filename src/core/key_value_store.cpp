#include "key_value_store.h"

namespace mv {

bool KeyValueStore::eAChave(const QString &caminho) {
    QString c = caminho;
    while (c.endsWith(QLatin1Char('\\')))
        c.chop(1);
    return c.compare(QStringLiteral("Software\\Morvik\\Morvik Vexilaris2"), Qt::CaseInsensitive) ==
           0;
}

} // namespace mv
