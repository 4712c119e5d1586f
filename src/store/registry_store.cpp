// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "registry_store.h"

#include "app_names.h"
#include "totals_store.h"

#include "windows_api.h"

#include <sddl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <vector>

namespace mv {

namespace {

const wchar_t *wide(const QString &text) {
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The user's security identifier as text, S-1-5-21-...; empty if unknown.
QString userSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> buffer(size);
    const bool got = GetTokenInformation(token, TokenUser, buffer.data(), size, &size);
    CloseHandle(token);
    wchar_t *text = nullptr;
    if (!got ||
        !ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text))
        return QString();
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

// The named mutex of the user, open to the user and to SYSTEM alone,
// whichever session makes it first.
HANDLE openUserMutex() {
    const QString sddl = QStringLiteral("D:P(A;;GA;;;%1)(A;;GA;;;SY)").arg(userSid());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, nullptr, FALSE};
    ConvertStringSecurityDescriptorToSecurityDescriptorW(wide(sddl), SDDL_REVISION_1,
                                                         &attributes.lpSecurityDescriptor, nullptr);
    const QString name = RegistryStore::lockName();
    HANDLE m =
        CreateMutexW(attributes.lpSecurityDescriptor ? &attributes : nullptr, FALSE, wide(name));
    LocalFree(attributes.lpSecurityDescriptor);
    if (!m)
        qCWarning(storeLog, "cannot make the mutex %s: error %lu", qPrintable(name),
                  GetLastError());
    return m;
}

// Holds the writers' lock while it lives. The named mutex keeps out the
// other processes, but its owner is a thread and it is recursive there, so
// writers of this process first take turns on a mutex of their own.
class HeldLock {
public:
    explicit HeldLock(const TotalsStore::WaitNotice &notice) {
        const auto limit = std::chrono::steady_clock::now() + TotalsStore::MaxWait;
        bool waited = false;
        if (!inProcess().try_lock()) {
            waited = tell(notice, true);
            if (!inProcess().try_lock_until(limit)) {
                tell(notice, false);
                complain();
                return;
            }
        }
        systemMutex_ = openUserMutex();
        DWORD r = systemMutex_ ? WaitForSingleObject(systemMutex_, 0) : WAIT_FAILED;
        if (r == WAIT_TIMEOUT) {
            waited = waited || tell(notice, true);
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            r = WaitForSingleObject(systemMutex_, DWORD(std::max<long long>(0, left.count())));
        }
        if (waited)
            tell(notice, false);
        // WAIT_ABANDONED: the last holder died holding it; the lock is ours all the same.
        held_ = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
        if (!held_) {
            if (r == WAIT_TIMEOUT)
                complain();
            inProcess().unlock();
        }
    }
    ~HeldLock() {
        if (held_) {
            ReleaseMutex(systemMutex_);
            inProcess().unlock();
        }
        if (systemMutex_)
            CloseHandle(systemMutex_);
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return held_; }

private:
    static std::timed_mutex &inProcess() {
        static std::timed_mutex m;
        return m;
    }
    static bool tell(const TotalsStore::WaitNotice &notice, bool waiting) {
        if (notice)
            notice(waiting);
        return true;
    }
    static void complain() {
        qCWarning(storeLog, "another writer held %s for more than %lld s",
                  qPrintable(RegistryStore::lockName()),
                  static_cast<long long>(TotalsStore::MaxWait.count()));
    }

    HANDLE systemMutex_ = nullptr;
    bool held_ = false;
};

// The key, open while it lives.
class KeyHandle {
public:
    // Opens the key, with creation allowed when `create` is true.
    KeyHandle(REGSAM rights, bool create) {
        LONG r;
        if (create) {
            DWORD arrangement = 0;
            r = RegCreateKeyExW(HKEY_CURRENT_USER, RegistryStore::keyPath(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE, rights, nullptr, &key_, &arrangement);
            created_ = r == ERROR_SUCCESS && arrangement == REG_CREATED_NEW_KEY;
        } else {
            r = RegOpenKeyExW(HKEY_CURRENT_USER, RegistryStore::keyPath(), 0, rights, &key_);
        }
        if (r != ERROR_SUCCESS) {
            key_ = nullptr;
            if (r != ERROR_FILE_NOT_FOUND)
                qCWarning(storeLog, "cannot open the key HKCU\\%ls: error %ld",
                          RegistryStore::keyPath(), long(r));
        }
    }
    ~KeyHandle() {
        if (key_)
            RegCloseKey(key_);
    }
    KeyHandle(const KeyHandle &) = delete;
    KeyHandle &operator=(const KeyHandle &) = delete;

    HKEY key() const { return key_; }
    bool created() const { return created_; }

    TotalsStore::Reading read(const QString &name) const {
        using Found = TotalsStore::Reading::Found;
        DWORD type = REG_NONE;
        BYTE data[4] = {};
        DWORD size = sizeof data;
        // More than four bytes gives ERROR_MORE_DATA; a missing value, its own error.
        if (!key_ ||
            RegQueryValueExW(key_, wide(name), nullptr, &type, data, &size) != ERROR_SUCCESS)
            return {};
        if (type != REG_DWORD)
            return {Found::OtherType, 0};
        // A REG_DWORD of fewer than four bytes reads with its missing high bytes as 0.
        const std::uint32_t bits = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                                   std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
        return {Found::Number, static_cast<std::int32_t>(bits)};
    }

    // What RegistryStore::writeBoth asks of the key. A value as the registry
    // holds it, kept to be put back:
    struct Saved {
        bool exists = false;
        DWORD type = REG_NONE;
        std::vector<BYTE> data;
    };

    Saved saved(const QString &name) const {
        Saved v;
        DWORD size = 0;
        if (RegQueryValueExW(key_, wide(name), nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
            return v;
        v.data.resize(size);
        v.exists = RegQueryValueExW(key_, wide(name), nullptr, &v.type, v.data.data(), &size) ==
                   ERROR_SUCCESS;
        v.data.resize(size);
        return v;
    }

    bool write(const QString &name, std::int32_t value) const {
        const DWORD bits = static_cast<DWORD>(static_cast<std::uint32_t>(value));
        const LONG r = RegSetValueExW(key_, wide(name), 0, REG_DWORD,
                                      reinterpret_cast<const BYTE *>(&bits), sizeof bits);
        if (r != ERROR_SUCCESS)
            qCWarning(storeLog, "cannot write %s: error %ld", qPrintable(name), long(r));
        return r == ERROR_SUCCESS;
    }

    void putBack(const QString &name, const Saved &v) const {
        if (v.exists)
            RegSetValueExW(key_, wide(name), 0, v.type, v.data.data(), DWORD(v.data.size()));
        else
            RegDeleteValueW(key_, wide(name));
    }

private:
    HKEY key_ = nullptr;
    bool created_ = false;
};

// One write: the lock, and the key opened under it, made again if it has
// gone missing.
class RegistryWrite final : public TotalsStore::Write {
public:
    explicit RegistryWrite(const TotalsStore::WaitNotice &notice)
        : lock_(notice), key_(KEY_READ | KEY_WRITE, true) {}
    bool ready() const { return lock_.held() && key_.key(); }

    // The registry matches names without regard to case: a write updates the
    // value a read found, in whatever case it is stored.
    TotalsStore::Readings stored() const override {
        return {key_.read(AnswersName), key_.read(RightAnswersName)};
    }
    bool commit(const TotalsStore::Totals &totals) override {
        return RegistryStore::writeBoth(key_, totals);
    }

private:
    HeldLock lock_;
    KeyHandle key_;
};

} // namespace

std::unique_ptr<TotalsStore> TotalsStore::forCurrentUser() {
    return std::make_unique<RegistryStore>();
}

const wchar_t *RegistryStore::keyPath() {
    static const QString path = storeKeyPath().chopped(1);
    return wide(path);
}

QString RegistryStore::lockName() {
    static const QString name =
        QStringLiteral("Global\\") + ApplicationName + QStringLiteral(" totals ") + userSid();
    return name;
}

bool RegistryStore::createIfMissing() {
    if (KeyHandle(KEY_READ, false).key())
        return true; // whatever it holds
    // Under the lock: another copy may have made the key meanwhile, and then
    // its totals stay.
    const HeldLock lock(waitNotice());
    const KeyHandle key(KEY_READ | KEY_WRITE, true);
    if (!lock.held() || !key.key())
        return false;
    return !key.created() || writeBoth(key, {0, 0});
}

TotalsStore::Readings RegistryStore::read() {
    // A key that has gone missing is made again, empty.
    const KeyHandle key(KEY_READ, true);
    return {key.read(AnswersName), key.read(RightAnswersName)};
}

std::unique_ptr<TotalsStore::Write> RegistryStore::lockForWrite() {
    auto write = std::make_unique<RegistryWrite>(waitNotice());
    if (!write->ready())
        return nullptr;
    return write;
}

} // namespace mv
