// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "registry_store.h"

#include "app_names.h"
#include "store_log.h"
#include "wrapping.h"

#include "windows_api.h"

#include <sddl.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace mv {

namespace {

const QString AnswersName = QStringLiteral("TotalRespostas");
const QString RightAnswersName = QStringLiteral("TotalRespostasCertas");

const wchar_t *wide(const QString &text) {
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The user's security identifier as text, S-1-5-21-...; empty if unknown.
QString userSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return QString();
    std::vector<BYTE> buffer(256);
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, buffer.data(), DWORD(buffer.size()), &size)) {
        buffer.resize(size);
        if (!GetTokenInformation(token, TokenUser, buffer.data(), size, &size))
            buffer.clear();
    }
    CloseHandle(token);
    if (buffer.empty())
        return QString();
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER *>(buffer.data())->User.Sid, &text))
        return QString();
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

// The named mutex of the user, open to the user alone, whichever session
// makes it first.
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

// The writers' lock. The named mutex keeps out the other processes, but its
// owner is a thread and it is recursive there, so writers of this process
// also take turns on a flag of their own first.
class WriterLock {
public:
    static WriterLock &inProcess() {
        static WriterLock lock;
        return lock;
    }

    bool acquire(const TotalsStore::WaitNotice &notice) {
        const auto limit =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(RegistryStore::MaxWaitMs);
        bool notified = false;
        const auto tell = [&](bool waiting) {
            if (notice && notified != waiting) {
                notified = waiting;
                notice(waiting);
            }
        };
        if (!takeInProcess(limit, tell)) {
            tell(false);
            return false;
        }
        HANDLE m = openUserMutex();
        DWORD r = m ? WaitForSingleObject(m, 0) : WAIT_FAILED;
        if (r == WAIT_TIMEOUT) {
            tell(true);
            const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(
                limit - std::chrono::steady_clock::now());
            r = WaitForSingleObject(m, DWORD(std::max<long long>(0, remaining.count())));
        }
        tell(false);
        // WAIT_ABANDONED: the last holder died holding it; the lock is ours all the same.
        if (r == WAIT_OBJECT_0 || r == WAIT_ABANDONED) {
            systemMutex_ = m;
            return true;
        }
        if (r == WAIT_TIMEOUT)
            qCWarning(storeLog, "another writer held %s for more than %lu ms",
                      qPrintable(RegistryStore::lockName()), RegistryStore::MaxWaitMs);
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
    template <typename Tell>
    bool takeInProcess(std::chrono::steady_clock::time_point limit, const Tell &tell) {
        std::unique_lock<std::mutex> guard(mutex_);
        if (busy_) {
            tell(true);
            if (!released_.wait_until(guard, limit, [this] { return !busy_; }))
                return false;
        }
        busy_ = true;
        return true;
    }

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

// Holds the writers' lock while it lives.
class HeldLock {
public:
    explicit HeldLock(const TotalsStore::WaitNotice &notice)
        : held_(WriterLock::inProcess().acquire(notice)) {}
    ~HeldLock() {
        if (held_)
            WriterLock::inProcess().release();
    }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;
    bool held() const { return held_; }

private:
    bool held_;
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

private:
    HKEY key_ = nullptr;
    bool created_ = false;
};

TotalsStore::Reading readValue(HKEY key, const QString &name) {
    using Found = TotalsStore::Reading::Found;
    DWORD type = REG_NONE;
    BYTE data[4] = {};
    DWORD size = sizeof data;
    // More than four bytes gives ERROR_MORE_DATA; a missing value, its own error.
    if (!key || RegQueryValueExW(key, wide(name), nullptr, &type, data, &size) != ERROR_SUCCESS)
        return {};
    if (type != REG_DWORD)
        return {Found::OtherType, 0};
    // A REG_DWORD of fewer than four bytes reads with its missing high bytes as 0.
    const std::uint32_t bits = std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 |
                               std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    return {Found::Number, static_cast<std::int32_t>(bits)};
}

bool writeValue(HKEY key, const QString &name, std::int32_t value) {
    const DWORD bits = static_cast<DWORD>(static_cast<std::uint32_t>(value));
    const LONG r = RegSetValueExW(key, wide(name), 0, REG_DWORD,
                                  reinterpret_cast<const BYTE *>(&bits), sizeof bits);
    if (r != ERROR_SUCCESS)
        qCWarning(storeLog, "cannot write %s: error %ld", qPrintable(name), long(r));
    return r == ERROR_SUCCESS;
}

// A value as the registry holds it, kept to be put back.
struct SavedValue {
    bool exists = false;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

SavedValue saved(HKEY key, const QString &name) {
    SavedValue v;
    DWORD size = 0;
    if (RegQueryValueExW(key, wide(name), nullptr, &v.type, nullptr, &size) != ERROR_SUCCESS)
        return v;
    v.data.resize(size);
    v.exists =
        RegQueryValueExW(key, wide(name), nullptr, &v.type, v.data.data(), &size) == ERROR_SUCCESS;
    v.data.resize(size);
    return v;
}

void putBack(HKEY key, const QString &name, const SavedValue &v) {
    if (v.exists)
        RegSetValueExW(key, wide(name), 0, v.type, v.data.data(), DWORD(v.data.size()));
    else
        RegDeleteValueW(key, wide(name));
}

// The registry matches names without regard to case: a write updates the
// value a read found, in whatever case it is stored.
std::int32_t sumOrWhole(const TotalsStore::Reading &stored, std::int32_t count,
                        std::int32_t whole) {
    if (stored.found != TotalsStore::Reading::Found::Number)
        return whole;
    return wrappingSum(stored.value, count);
}

// Writes both totals; when the second fails, the first gets back what it held.
bool writeBoth(HKEY key, const TotalsStore::Totals &totals) {
    const SavedValue before = saved(key, AnswersName);
    if (!writeValue(key, AnswersName, totals.answers))
        return false;
    if (writeValue(key, RightAnswersName, totals.right))
        return true;
    putBack(key, AnswersName, before);
    return false;
}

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
    return !key.created() || writeBoth(key.key(), {0, 0});
}

TotalsStore::Readings RegistryStore::read() {
    // A key that has gone missing is made again, empty.
    const KeyHandle key(KEY_READ, true);
    return {readValue(key.key(), AnswersName), readValue(key.key(), RightAnswersName)};
}

std::optional<TotalsStore::Totals> RegistryStore::add(Totals counts, Totals ifUnreadable) {
    const HeldLock lock(waitNotice());
    const KeyHandle key(KEY_READ | KEY_WRITE, true);
    if (!lock.held() || !key.key())
        return std::nullopt;
    const Totals sum{
        sumOrWhole(readValue(key.key(), AnswersName), counts.answers, ifUnreadable.answers),
        sumOrWhole(readValue(key.key(), RightAnswersName), counts.right, ifUnreadable.right)};
    if (!writeBoth(key.key(), sum))
        return std::nullopt;
    return sum;
}

} // namespace mv
