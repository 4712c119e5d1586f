// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_value_store.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace mv {

// The key/value store on Windows: the registry key
// HKEY_CURRENT_USER\Software\Morvik\Morvik Vexilaris2, its values REG_DWORD.
//
// Reads follow the registry's own types: a value of more than four bytes
// cannot be read, one of four bytes or fewer that is not a REG_DWORD has the
// wrong type. Writers are kept apart by a named mutex, which the system hands
// on when its holder dies. The registry cannot write two values in one step:
// CloseKey writes them one after the other and, when a write fails, puts back
// what the earlier ones replaced; a process killed between the writes leaves
// the first value new and the second as it was.
class RegistryStore final : public KeyValueStore {
public:
    explicit RegistryStore(Access access = Access::Read, WaitNotice notice = WaitNotice());
    ~RegistryStore() override;
    RegistryStore(const RegistryStore &) = delete;
    RegistryStore &operator=(const RegistryStore &) = delete;

    void setAccess(Access access) override { access_ = access; }

    bool KeyExists(const QString &path) const override;
    bool OpenKey(const QString &path, bool create) override;
    std::int32_t ReadInteger(const QString &name) const override;
    void WriteInteger(const QString &name, std::int32_t value) override;
    void CloseKey() override;
    bool createdKey() const override { return created_; }

    // The key's path below HKEY_CURRENT_USER, without its final backslash.
    static const wchar_t *keyPath();

private:
    struct StagedWrite {
        QString name;
        std::int32_t value;
    };

    bool commit();
    void close();

    Access access_;
    WaitNotice notice_;
    void *key_ = nullptr; // the open HKEY
    bool locked_ = false; // whether this object holds the writers' lock
    bool created_ = false;
    std::vector<StagedWrite> writes_; // staged until CloseKey, in the order written
};

} // namespace mv
