#pragma once

#include "key_value_store.h"

#include <QByteArray>

#include <chrono>

namespace mv {

// The writers' lock of a store file, across processes: flock(2) on a lock
// file beside it. The system releases the lock when its holder's process
// ends, however it ends, so nothing left on disk can hold a later writer; and
// the lock file is never removed, so every writer locks the same file.
//
// A lock file this user may not write (made by another user, read-only, or a
// folder in its place) is locked through a read-only descriptor, which flock
// allows; one that cannot be opened at all gives way to the store's folder.
class StoreLock {
public:
    StoreLock() = default;
    ~StoreLock() { largar(); }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    // Takes the lock of the store file `ficheiro`, waiting at most `espera`
    // for the writer that holds it; `aviso` hears when a wait starts and ends.
    bool tomar(const QByteArray &ficheiro, std::chrono::milliseconds espera,
               const KeyValueStore::AvisoDeEspera &aviso);
    void largar();

private:
    int fd_ = -1;
};

} // namespace mv
