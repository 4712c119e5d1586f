#pragma once

#include "ini_text.h"
#include "key_value_store.h"
#include "store_lock.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace mv {

// The key/value store on Linux and other POSIX systems: the INI file
// $XDG_CONFIG_HOME/Morvik/Morvik Vexilaris2.conf (~/.config when that
// variable is unset, empty or relative), the key's values under [General].
//
// Reads take the file as it is on disk, with one read into memory. A writer
// holds the StoreLock from its read to its commit; the commit writes the whole
// new file beside the old one (beside a symbolic link's target, so the link
// stays), with the old one's permission bits and owner, syncs it and renames
// it over the old one. A file that exists but cannot be read whole, or may not
// be written, is never replaced.
class IniStore final : public KeyValueStore {
public:
    explicit IniStore(Access access = Access::Read, AvisoDeEspera aviso = AvisoDeEspera());
    ~IniStore() override = default;
    IniStore(const IniStore &) = delete;
    IniStore &operator=(const IniStore &) = delete;

    void setAccess(Access access) override { access_ = access; }

    bool KeyExists(const QString &caminho) const override;
    bool OpenKey(const QString &caminho, bool criar) override;
    std::int32_t ReadInteger(const QString &nome) const override;
    void WriteInteger(const QString &nome, std::int32_t valor) override;
    void CloseKey() override;
    bool criouChave() const override { return criada_; }

    // The file that holds the key.
    static QString ficheiro();

    // A stored file's permission bits and owner, which its rewrite keeps.
    struct Dono {
        unsigned modo;
        unsigned utilizador;
        unsigned grupo;
    };

private:
    bool abrirParaLer(bool criar);
    bool abrirParaEscrever(bool criar);
    bool gravar();
    void largar();

    Access access_;
    AvisoDeEspera aviso_;
    bool aberta_ = false;
    bool criada_ = false;
    QByteArray destino_; // the file the key's values live in, links followed
    IniText texto_;      // its contents when the key was opened
    std::optional<Dono> dono_;
    std::vector<std::pair<QString, std::int32_t>> escritas_; // under the stored names
    QString primeiraEscrita_;
    StoreLock trinco_;
};

} // namespace mv
