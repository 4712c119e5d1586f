#pragma once

#include "key_value_store.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>

class QLockFile;

namespace mv {

// The key/value store on Linux: the INI file
// $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf, the key's values under
// [General].
class IniStore final : public KeyValueStore {
public:
    explicit IniStore(Access access = Access::Read);
    ~IniStore() override;
    IniStore(const IniStore &) = delete;
    IniStore &operator=(const IniStore &) = delete;

    void setAccess(Access access) override { access_ = access; }

    bool KeyExists(const QString &caminho) const override;
    bool OpenKey(const QString &caminho, bool criar) override;
    std::int32_t ReadInteger(const QString &nome) const override;
    void WriteInteger(const QString &nome, std::int32_t valor) override;
    void CloseKey() override;
    bool criouChave() const override { return criada_; }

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
