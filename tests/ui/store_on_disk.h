// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The score store's file as the tests see it: the stored totals read straight
// from the disk, and a way to make the next write fail.

#include "store_path.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>

namespace mv::test {

// A stored total, read from the file's text (no QSettings cache in between);
// -1 when the file or the value is missing.
inline int storedTotal(const QString &name) {
    QFile f(storePath::filePath());
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression row(QStringLiteral("^%1=(-?\\d+)$").arg(name),
                                 QRegularExpression::MultilineOption);
    const auto found = row.match(QString::fromUtf8(f.readAll()));
    return found.hasMatch() ? found.captured(1).toInt() : -1;
}

// While it lives a regular file stands where the store's folder should be,
// so every write fails, whoever runs the test (root too). The folder comes
// back, untouched, when it goes.
class BlockedStore {
public:
    BlockedStore() : folder_(QFileInfo(storePath::filePath()).absolutePath()) {
        QDir().rename(folder_, cached());
        QFile blocker(folder_);
        if (!blocker.open(QIODevice::WriteOnly))
            qFatal("cannot block the store folder");
    }
    ~BlockedStore() {
        QFile::remove(folder_);
        QDir().rename(cached(), folder_);
    }
    BlockedStore(const BlockedStore &) = delete;
    BlockedStore &operator=(const BlockedStore &) = delete;

private:
    QString cached() const { return folder_ + QStringLiteral(".guardada"); }
    QString folder_;
};

} // namespace mv::test
