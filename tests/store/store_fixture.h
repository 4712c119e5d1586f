// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#ifdef _WIN32
// On Windows the store is the registry key itself.
#include "registry_fixture.h"
#else

// A private configuration folder for the tests of one process, so the score
// store works on real files that no other test or user shares.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <optional>

namespace mv::test {

class StoreFixture {
public:
    // The file is replaced whole: both totals land in one step.
    static constexpr bool BothInOneStep = true;
    // Writers killed at random in the old-or-new test.
    static constexpr int Kills = 200;

    // The temporary folder too, so whatever a killed process leaves goes with it.
    StoreFixture() {
        qputenv("XDG_CONFIG_HOME", folder_.path().toUtf8());
        QDir().mkpath(tempFolder());
        qputenv("TMPDIR", tempFolder().toUtf8());
    }

    QString tempFolder() const { return folder_.path() + QStringLiteral("/tmp"); }
    QString morvikFolder() const { return folder_.path() + QStringLiteral("/Morvik"); }
    QString filePath() const { return morvikFolder() + QStringLiteral("/Morvik Vexilaris2.conf"); }

    bool exists() const { return QFile::exists(filePath()); }

    void removeAll() const {
        QDir(morvikFolder()).removeRecursively();
        QFile::remove(morvikFolder());
    }

    // Writes the store file as raw INI text.
    void write(const QByteArray &contents) const {
        QDir().mkpath(morvikFolder());
        QFile f(filePath());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test store file");
        f.write(contents);
    }

    QByteArray contents() const {
        QFile f(filePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The raw text stored under a name exactly, read from a fresh copy so no
    // cache of this process stands between the test and the disk.
    std::optional<QString> value(const QString &name) const {
        const QString copyPath = folder_.path() + QStringLiteral("/leitura-%1.ini").arg(++reads_);
        QFile::remove(copyPath);
        if (!QFile::copy(filePath(), copyPath))
            return std::nullopt;
        QSettings s(copyPath, QSettings::IniFormat);
        const QVariant v = s.value(name);
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }

    // What lies in the store's folder but the store file and its lock: what
    // writers killed in the middle left, and no later write removed.
    QStringList strayFiles() const {
        QStringList found =
            QDir(morvikFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        found.removeAll(QStringLiteral("Morvik Vexilaris2.conf"));
        found.removeAll(QStringLiteral("Morvik Vexilaris2.conf.lock"));
        return found;
    }

    // Makes the store impossible to write, whoever runs the test (root too):
    // a regular file stands where the store's folder should be.
    void block() const {
        removeAll();
        QFile f(morvikFolder());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot block the store folder");
    }

private:
    QTemporaryDir folder_;
    mutable int reads_ = 0;
};

} // namespace mv::test

#endif
