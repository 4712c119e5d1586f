// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "store_lock.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace mv {

namespace {

using Clock = std::chrono::steady_clock;

void wakeUp(int) {}

// A signal of this program's own whose handler does nothing and is installed
// without SA_RESTART, so a blocking call it reaches returns with EINTR.
int wakeSignal() {
    static const int signal = [] {
        struct sigaction action {};
        action.sa_handler = wakeUp;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGRTMIN + 1, &action, nullptr);
        return SIGRTMIN + 1;
    }();
    return signal;
}

// Interrupts this thread's blocking calls at a time, and every 10 ms after
// it, so a wait in the kernel's queue ends by then whatever happens between
// the start of the timer and that of the wait.
class Alarm {
public:
    explicit Alarm(Clock::time_point at) {
        sigset_t wake;
        sigemptyset(&wake);
        sigaddset(&wake, wakeSignal());
        ::pthread_sigmask(SIG_UNBLOCK, &wake, nullptr);
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = wakeSignal();
        event._sigev_un._tid = ::gettid();
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer_) != 0)
            return;
        made_ = true;
        const auto left = std::max(std::chrono::nanoseconds(1), at - Clock::now());
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(left.count() / 1000000000);
        when.it_value.tv_nsec = static_cast<long>(left.count() % 1000000000);
        when.it_interval.tv_nsec = 10000000;
        set_ = ::timer_settime(timer_, 0, &when, nullptr) == 0;
    }
    ~Alarm() {
        if (made_)
            ::timer_delete(timer_);
    }
    Alarm(const Alarm &) = delete;
    Alarm &operator=(const Alarm &) = delete;
    bool set() const { return set_; }

private:
    timer_t timer_{};
    bool made_ = false;
    bool set_ = false;
};

QByteArray lockName(const StorePlace &place) {
    return place.name + ".lock";
}

bool ownersAlone(const struct stat &st, uid_t owner) {
    return S_ISREG(st.st_mode) && st.st_uid == owner && (st.st_mode & 07777) == 0600 &&
           st.st_nlink == 1;
}

// The lock file, opened; one that anybody but the owner could open is
// replaced by a new one, born with no access and then given to the owner.
UniqueFd openLockFile(const StorePlace &place) {
    const QByteArray name = lockName(place);
    if (::geteuid() != 0 && ::geteuid() != place.owner) {
        qCWarning(storeLog, "%s belongs to user %u, and only they or root may write it",
                  place.path.constData(), unsigned(place.owner));
        return UniqueFd();
    }
    const int folder = place.folder.get();
    for (int attempt = 0; attempt < 3; ++attempt) {
        UniqueFd fd(::openat(folder, name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat st {};
        if (fd && ::fstat(fd.get(), &st) == 0 && ownersAlone(st, place.owner))
            return fd;
        if (fd || errno != ENOENT)
            removeEntry(place.folder, name);
        fd = UniqueFd(::openat(folder, name.constData(),
                               O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0));
        if (!fd && errno == EEXIST)
            continue; // another writer made one meanwhile
        if (fd && (::geteuid() == place.owner || ::fchown(fd.get(), place.owner, -1) == 0) &&
            ::fchmod(fd.get(), 0600) == 0)
            return fd;
        break;
    }
    const int lastError = errno; // logging may change it
    qCWarning(storeLog, "cannot make %s.lock its owner's alone: %s", place.path.constData(),
              std::strerror(lastError));
    return UniqueFd();
}

// A FIFO, a device or a folder in the store's place is no store, and gets
// no lock file beside it.
bool regularOrMissing(const StorePlace &place) {
    struct stat st {};
    if (::fstatat(place.folder.get(), place.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISREG(st.st_mode))
        return true;
    qCWarning(storeLog, "%s is not a regular file", place.path.constData());
    return false;
}

// Waits in the kernel's queue for the lock of `fd` until `deadline`.
bool waitFor(const UniqueFd &fd, const StorePlace &place, Clock::time_point deadline,
             std::chrono::milliseconds wait, const TotalsStore::WaitNotice &notice) {
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
        return true;
    int error = errno;
    if (error == EWOULDBLOCK) {
        if (notice)
            notice(true);
        const Alarm alarm(deadline);
        error = alarm.set() ? 0 : EAGAIN; // no wait without an end
        while (error == 0 && ::flock(fd.get(), LOCK_EX) != 0) {
            error = errno;
            if (error == EINTR && Clock::now() < deadline)
                error = 0; // another signal: wait on
        }
        if (notice)
            notice(false);
        if (error == EINTR) {
            qCWarning(storeLog, "another writer held the lock of %s for more than %lld ms",
                      place.path.constData(), static_cast<long long>(wait.count()));
            return false;
        }
    }
    if (error != 0)
        qCWarning(storeLog, "cannot lock %s: %s", place.path.constData(), std::strerror(error));
    return error == 0;
}

bool sameFile(const UniqueFd &fd, const StorePlace &place) {
    struct stat held {};
    struct stat now {};
    return ::fstat(fd.get(), &held) == 0 &&
           ::fstatat(place.folder.get(), lockName(place).constData(), &now, AT_SYMLINK_NOFOLLOW) ==
               0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

} // namespace

std::optional<LockedStore> lockStore(std::chrono::milliseconds wait,
                                     const TotalsStore::WaitNotice &notice) {
    const auto deadline = Clock::now() + wait;
    for (int tries = 0; tries < 8; ++tries) {
        auto place = storePath::locate(true);
        if (!place || !regularOrMissing(*place))
            return std::nullopt;
        UniqueFd lock = openLockFile(*place);
        if (!lock || !waitFor(lock, *place, deadline, wait, notice))
            return std::nullopt;
        // The path may lead elsewhere now: a folder renamed or linked anew.
        place = storePath::locate(false);
        if (place && sameFile(lock, *place))
            return LockedStore{std::move(*place), std::move(lock)};
    }
    qCWarning(storeLog, "the store %s keeps moving",
              storePath::filePath().toLocal8Bit().constData());
    return std::nullopt;
}

} // namespace mv
