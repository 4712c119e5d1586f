// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_lock.h"

#include "store_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace mv {

// Drops any lock this object already holds, then opens the folder as a directory and polls a
// non-blocking exclusive flock until it succeeds, fails for another reason, or `wait` runs out.
bool FolderLock::acquire(const QByteArray &folder, std::chrono::milliseconds wait,
                         const TotalsStore::WaitNotice &notice) {
    release();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        const int lastError = errno; // logging may change it
        qCWarning(storeLog, "cannot open %s to lock it: %s", folder.constData(),
                  std::strerror(lastError));
        return false;
    }
    const auto limit = std::chrono::steady_clock::now() + wait;
    // The pause doubles after each busy try (1, 2, 4, 8, 16 ms) and then stays at 20 ms.
    auto pause = std::chrono::milliseconds(1);
    bool waiting = false;
    int error = 0;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            break;
        error = errno;
        // An interrupted call is retried at once, with no sleep and no notice.
        if (error == EINTR)
            continue;
        // Any error but contention ends the loop at once; contention ends it only once the
        // deadline has passed.
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= limit)
            break;
        // `notice` hears true at most once per call, on the first busy try, and false after the
        // loop only if it heard true.
        if (!waiting && notice) {
            waiting = true;
            notice(true);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
        // Cleared so that a success after waiting leaves no error behind.
        error = 0;
    }
    if (waiting)
        notice(false);
    if (error != 0) {
        if (error == EWOULDBLOCK)
            qCWarning(storeLog, "another writer held the lock of %s for more than %lld ms",
                      folder.constData(), static_cast<long long>(wait.count()));
        else
            qCWarning(storeLog, "cannot lock %s: %s", folder.constData(), std::strerror(error));
        ::close(fd);
        return false;
    }
    // The descriptor stays open: the lock lasts until release() or the destructor closes it.
    fd_ = fd;
    return true;
}

void FolderLock::release() {
    if (fd_ >= 0) {
        // Closing the descriptor releases the lock.
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace mv
