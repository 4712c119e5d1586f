// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mv {

namespace {

int openLockFile(const QByteArray &filePath) {
    const QByteArray lockPath = filePath + ".lock";
    const int always = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    // A new lock file is readable by everyone, so that any user who may write
    // the store can at least open it to lock it.
    int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_EXCL | always, 0644);
    if (fd >= 0) {
        ::fchmod(fd, 0644);
        return fd;
    }
    fd = ::open(lockPath.constData(), O_RDWR | always);
    if (fd < 0)
        fd = ::open(lockPath.constData(), O_RDONLY | always);
    if (fd < 0) {
        const qsizetype slash = filePath.lastIndexOf('/');
        const QByteArray folder =
            slash > 0 ? filePath.left(slash) : QByteArray(slash == 0 ? "/" : ".");
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    }
    return fd;
}

} // namespace

bool StoreLock::acquire(const QByteArray &filePath, std::chrono::milliseconds wait,
                        const KeyValueStore::WaitNotice &notice) {
    release();
    const int fd = openLockFile(filePath);
    if (fd < 0)
        return false;
    const auto limit = std::chrono::steady_clock::now() + wait;
    auto pause = std::chrono::milliseconds(1);
    bool waiting = false;
    bool taken = false;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            taken = true;
            break;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= limit)
            break;
        if (!waiting && notice) {
            waiting = true;
            notice(true);
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    if (waiting)
        notice(false);
    if (!taken) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void StoreLock::release() {
    if (fd_ >= 0) {
        // Closing the descriptor releases the lock.
        ::close(fd_);
        fd_ = -1;
    }
}

} // namespace mv
