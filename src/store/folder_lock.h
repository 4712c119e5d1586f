// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "totals_store.h"

#include <QByteArray>

#include <chrono>

namespace mv {

// The writers' lock of a store file, across processes: flock(2) on the folder
// that holds the file, once its links are followed. Every writer of one file
// locks that one folder, whoever runs it and by whatever path it reached the
// file; nothing is made or removed for the lock, so nothing on disk can be
// left to hold a later writer or be taken away from a live one. The system
// releases the lock when its holder's process ends, however it ends.
class FolderLock {
public:
    // Far beyond the few milliseconds a write holds the lock.
    static constexpr std::chrono::seconds MaxWait{15};

    FolderLock() = default;
    ~FolderLock() { release(); }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    // Takes the lock of the folder `folder`, waiting at most `wait` for the
    // writer that holds it; `notice` hears when a wait starts and ends.
    bool acquire(const QByteArray &folder, std::chrono::milliseconds wait,
                 const TotalsStore::WaitNotice &notice);
    void release();

private:
    int fd_ = -1;
};

} // namespace mv
