// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class QLockFile;

namespace mv {

// A small per-user key/value store with the operations the score store needs,
// over QSettings (native format, user scope). On Linux the key is the file
// $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf; on Windows it is the
// registry key HKEY_CURRENT_USER\Software\Morvik\Morvik Vexilaris2.
//
// Value names match without regard to case. Values are 32-bit integers; a
// stored 4294967295 reads as -1. Failures raise Erro with one of
//   "Failed to get data for '%s'", "Invalid data type for '%s'",
//   "Failed to set data for '%s'".
//
// A key opened for writing is held under a lock file until CloseKey, which
// commits every staged write in one atomic replace of the file: a reader, or
// a program killed at any instant, sees either the old values or the new.
class Registry {
public:
    enum class Access { Read, Write };

    explicit Registry(Access access = Access::Read);
    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    void setAccess(Access access) { access_ = access; }

    bool KeyExists(const QString &caminho) const;
    bool OpenKey(const QString &caminho, bool criar);
    std::int32_t ReadInteger(const QString &nome) const;
    void WriteInteger(const QString &nome, std::int32_t valor);
    void CloseKey();

    // Whether the last OpenKey created the key.
    bool criouChave() const { return criada_; }

    // The file that holds the key, for messages and tests.
    static QString ficheiro();

private:
    QString nomeGuardado(const QString &nome) const;
    bool gravar(const QVariantMap &escritas);

    Access access_;
    bool aberta_ = false;
    bool criada_ = false;
    QVariantMap valores_;  // what the key held when opened, under the stored names
    QVariantMap escritas_; // staged writes, under the stored names
    QString primeiraEscrita_;
    std::unique_ptr<QLockFile> trinco_;
};

} // namespace mv
