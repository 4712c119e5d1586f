// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "registry_store.h"

#include "app_names.h"

#include "windows_api.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace mv {

namespace {

constexpr DWORD MaxWait = 15000;

HKEY hkey(void *key) {
    return static_cast<HKEY>(key);
}

const wchar_t *wide(const QString &text) {
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The key under HKEY_CURRENT_USER, without its final backslash.
const wchar_t *keyPathW() {
    static const QString path = storeKeyPath().chopped(1);
    return wide(path);
}

// The writers' lock: per session, as the key is per user; the system releases
// it when its holder dies.
const wchar_t *lockName() {
    static const QString name =
        QStringLiteral("Local\\") + ApplicationName + QStringLiteral(" totals");
    return wide(name);
}

// The writers' lock. A named mutex keeps out the other processes, but its owner
// is a thread and it is recursive there, so writers of this process also take
// turns on a flag of their own first.
class WriterLock {
public:
    static WriterLock &inProcess() {
        static WriterLock lockPath;
        return lockPath;
    }

    bool acquire(const KeyValueStore::WaitNotice &notice) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(MaxWait);
        bool notified = false;
        const auto tell = [&](bool waiting) {
            if (notice && notified != waiting) {
                notified = waiting;
                notice(waiting);
            }
        };
        std::unique_lock<std::mutex> guard(mutex_);
        if (busy_) {
            tell(true);
            if (!released_.wait_until(guard, limit, [this] { return !busy_; })) {
                tell(false);
                return false;
            }
        }
        busy_ = true;
        guard.unlock();

        HANDLE m = CreateMutexW(nullptr, FALSE, lockName());
        DWORD r = m ? WaitForSingleObject(m, 0) : WAIT_FAILED;
        if (r == WAIT_TIMEOUT) {
            tell(true);
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            r = WaitForSingleObject(m,
                                    static_cast<DWORD>(std::max<long long>(0, remaining.count())));
        }
        tell(false);
        // WAIT_ABANDONED: the last holder died holding it; the lock is ours all the same.
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
            systemMutex_ = m;
            return true;
        }
        if (m)
            CloseHandle(m);
        releaseInProcess();
        return false;
    }

    void release() {
        ReleaseMutex(systemMutex_);
        CloseHandle(systemMutex_);
        systemMutex_ = nullptr;
        releaseInProcess();
    }

private:
    void releaseInProcess() {
        {
            const std::lock_guard<std::mutex> guard(mutex_);
            busy_ = false;
        }
        released_.notify_one();
    }

    std::mutex mutex_;
    std::condition_variable released_;
    bool busy_ = false;
    HANDLE systemMutex_ = nullptr;
};

// A value as the registry holds it, kept to be put back.
struct StoredValue {
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

std::optional<StoredValue> readRaw(HKEY key, const QString &name) {
    StoredValue v;
    DWORD size = 0;
    if (RegQueryValueExW(key, wide(name), nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    if (RegQueryValueExW(key, wide(name), nullptr, &v.type, v.data.data(), &size) != ERROR_SUCCESS)
        return std::nullopt;
    v.data.resize(size);
    return v;
}

} // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::forCurrentUser(Access access, WaitNotice notice) {
    return std::make_unique<RegistryStore>(access, std::move(notice));
}

const wchar_t *RegistryStore::keyPath() {
    return keyPathW();
}

RegistryStore::RegistryStore(Access access, WaitNotice notice)
    : access_(access), notice_(std::move(notice)) {}

// Writes still staged were abandoned by an error: they are dropped.
RegistryStore::~RegistryStore() {
    close();
}

bool RegistryStore::KeyExists(const QString &path) const {
    if (!isTheKey(path))
        return false;
    HKEY k = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPathW(), 0, KEY_READ, &k) != ERROR_SUCCESS)
        return false;
    RegCloseKey(k);
    return true;
}

bool RegistryStore::OpenKey(const QString &path, bool create) {
    CloseKey();
    created_ = false;
    if (!isTheKey(path))
        return false;
    const bool write = access_ == Access::Write;
    if (write) {
        if (!WriterLock::inProcess().acquire(notice_))
            return false;
        locked_ = true;
    }
    const REGSAM rights = write ? KEY_READ | KEY_WRITE : KEY_READ;
    HKEY k = nullptr;
    LONG r;
    if (create) {
        DWORD arrangement = 0;
        r = RegCreateKeyExW(HKEY_CURRENT_USER, keyPathW(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            rights, nullptr, &k, &arrangement);
        created_ = r == ERROR_SUCCESS && arrangement == REG_CREATED_NEW_KEY;
    } else {
        r = RegOpenKeyExW(HKEY_CURRENT_USER, keyPathW(), 0, rights, &k);
    }
    if (r != ERROR_SUCCESS) {
        close();
        return false;
    }
    key_ = k;
    return true;
}

std::int32_t RegistryStore::ReadInteger(const QString &name) const {
    if (!key_)
        throw readFailure(name);
    DWORD type = REG_NONE;
    BYTE data[4] = {};
    DWORD size = sizeof data;
    // More than four bytes gives ERROR_MORE_DATA; a missing value, its own error.
    if (RegQueryValueExW(hkey(key_), wide(name), nullptr, &type, data, &size) != ERROR_SUCCESS)
        throw readFailure(name);
    if (type != REG_DWORD)
        throw invalidType(name);
    // A REG_DWORD of fewer than four bytes reads with its missing high bytes as 0.
    const std::uint32_t bits = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                               std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    return static_cast<std::int32_t>(bits);
}

void RegistryStore::WriteInteger(const QString &name, std::int32_t value) {
    if (!key_ || access_ != Access::Write)
        throw writeFailure(name);
    // The registry matches names without regard to case: so do the staged writes.
    for (StagedWrite &e : writes_) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.value = value;
            return;
        }
    }
    writes_.push_back({name, value});
}

void RegistryStore::CloseKey() {
    if (!key_)
        return;
    const bool committed = writes_.empty() || commit();
    const QString first = writes_.empty() ? QString() : writes_.front().name;
    close();
    if (!committed)
        throw writeFailure(first);
}

// Writes the staged values one by one; when one fails, the values already
// written get back what they held, so a failed commit leaves the key as it was.
bool RegistryStore::commit() {
    std::vector<std::pair<QString, std::optional<StoredValue>>> previousActions;
    for (const StagedWrite &e : writes_) {
        std::optional<StoredValue> previous = readRaw(hkey(key_), e.name);
        const DWORD bits = static_cast<DWORD>(static_cast<std::uint32_t>(e.value));
        if (RegSetValueExW(hkey(key_), wide(e.name), 0, REG_DWORD,
                           reinterpret_cast<const BYTE *>(&bits), sizeof bits) != ERROR_SUCCESS) {
            for (auto it = previousActions.rbegin(); it != previousActions.rend(); ++it) {
                if (it->second)
                    RegSetValueExW(hkey(key_), wide(it->first), 0, it->second->type,
                                   it->second->data.data(), DWORD(it->second->data.size()));
                else
                    RegDeleteValueW(hkey(key_), wide(it->first));
            }
            return false;
        }
        previousActions.emplace_back(e.name, std::move(previous));
    }
    return true;
}

void RegistryStore::close() {
    writes_.clear();
    if (key_) {
        RegCloseKey(hkey(key_));
        key_ = nullptr;
    }
    if (locked_) {
        WriterLock::inProcess().release();
        locked_ = false;
    }
}

} // namespace mv
