// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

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
// be written, is never replaced; nor is one whose extended attributes and
// access list cannot be carried over to the new file.
class IniStore final : public KeyValueStore {
public:
    explicit IniStore(Access access = Access::Read, WaitNotice notice = WaitNotice());
    ~IniStore() override = default;
    IniStore(const IniStore &) = delete;
    IniStore &operator=(const IniStore &) = delete;

    void setAccess(Access access) override { access_ = access; }

    bool KeyExists(const QString &path) const override;
    bool OpenKey(const QString &path, bool create) override;
    std::int32_t ReadInteger(const QString &name) const override;
    void WriteInteger(const QString &name, std::int32_t value) override;
    void CloseKey() override;
    bool createdKey() const override { return created_; }

    // The file that holds the key, as the configuration folder names it.
    static QString filePath();

    // A larger file is no store of this program's: it is neither read nor
    // replaced.
    static constexpr qint64 MaxFileBytes = qint64(64) << 20;

    // An extended attribute of a stored file (its access list among them),
    // which its rewrite keeps.
    struct Attribute {
        QByteArray name;
        QByteArray value;
    };

    // A stored file's permission bits and owner, which its rewrite keeps.
    struct Owner {
        unsigned mode;
        unsigned user;
        unsigned group;
    };

private:
    bool openForReading(bool create);
    bool openForWriting(bool create);
    bool lockDestination();
    bool commit();
    void release();

    Access access_;
    WaitNotice notice_;
    bool open_ = false;
    bool created_ = false;
    QByteArray file_;        // the key's file, its folder resolved
    QByteArray destination_; // the file the key's values live in, links followed
    IniText text_;           // its contents when the key was opened
    std::optional<Owner> owner_;
    std::vector<Attribute> attributes_;
    std::vector<std::pair<QString, std::int32_t>> writes_; // under the stored names
    QString firstWrite_;
    StoreLock lock_;
};

} // namespace mv
