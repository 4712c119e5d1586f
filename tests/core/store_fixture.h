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

namespace mv::teste {

class PastaDeConfiguracao {
public:
    // The temporary folder too, so whatever a killed process leaves goes with it.
    PastaDeConfiguracao() {
        qputenv("XDG_CONFIG_HOME", pasta_.path().toUtf8());
        QDir().mkpath(pastaTemporaria());
        qputenv("TMPDIR", pastaTemporaria().toUtf8());
    }

    QString pastaTemporaria() const { return pasta_.path() + QStringLiteral("/tmp"); }
    QString pastaMorvik() const { return pasta_.path() + QStringLiteral("/Morvik"); }
    QString ficheiro() const { return pastaMorvik() + QStringLiteral("/Morvik Vexilaris2.conf"); }

    bool existe() const { return QFile::exists(ficheiro()); }

    void apagarTudo() const {
        QDir(pastaMorvik()).removeRecursively();
        QFile::remove(pastaMorvik());
    }

    // Writes the store file as raw INI text.
    void escrever(const QByteArray &conteudo) const {
        QDir().mkpath(pastaMorvik());
        QFile f(ficheiro());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the test store file");
        f.write(conteudo);
    }

    QByteArray conteudo() const {
        QFile f(ficheiro());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The raw text stored under a name exactly, read from a fresh copy so no
    // cache of this process stands between the test and the disk.
    std::optional<QString> valor(const QString &nome) const {
        const QString copia = pasta_.path() + QStringLiteral("/leitura-%1.ini").arg(++leituras_);
        QFile::remove(copia);
        if (!QFile::copy(ficheiro(), copia))
            return std::nullopt;
        QSettings s(copia, QSettings::IniFormat);
        const QVariant v = s.value(nome);
        return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
    }

    // Makes the store impossible to write, whoever runs the test (root too):
    // a regular file stands where the store's folder should be.
    void bloquear() const {
        apagarTudo();
        QFile f(pastaMorvik());
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot block the store folder");
    }

private:
    QTemporaryDir pasta_;
    mutable int leituras_ = 0;
};

} // namespace mv::teste

#endif
