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
    return place.name() + ".lock";
}

QByteArray lockPath(const StorePlace &place) {
    return place.path() + ".lock";
}

// What keeps a lock file from being trusted: only a plain file of the
// owner's, 0600, with one name, is out of everybody else's reach.
QByteArray untrustedBecause(const struct stat &st, uid_t owner) {
    if (S_ISDIR(st.st_mode))
        return "is a folder, not a file";
    if (!S_ISREG(st.st_mode))
        return "is not a plain file";
    if (st.st_uid != owner)
        return "belongs to user " + QByteArray::number(st.st_uid);
    if ((st.st_mode & 07777) != 0600)
        return "has mode " + QByteArray::number(st.st_mode & 07777, 8) + ", not 600";
    if (st.st_nlink != 1)
        return "has " + QByteArray::number(qulonglong(st.st_nlink)) + " names";
    return {};
}

// A new lock file, held by its maker before it gets its name, so no writer
// ever meets it half made or free. `again` tells that another writer gave
// one the name first.
UniqueFd makeHeld(const StorePlace &place, bool &again) {
    UniqueFd fd(::openat(place.folder(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
    if (fd && ::fchmod(fd.get(), 0600) == 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
        if (::linkat(AT_FDCWD, self.constData(), place.folder(), lockName(place).constData(),
                     AT_SYMLINK_FOLLOW) == 0 ||
            (errno != EEXIST && ::linkat(fd.get(), "", place.folder(), lockName(place).constData(),
                                         AT_EMPTY_PATH) == 0))
            return fd;
    }
    again = errno == EEXIST;
    if (!again)
        logFailure("cannot make", lockPath(place));
    return UniqueFd();
}

bool sameFile(int fd, const StorePlace &place) {
    struct stat held {};
    struct stat now {};
    return ::fstat(fd, &held) == 0 &&
           ::fstatat(place.folder(), lockName(place).constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == now.st_dev && held.st_ino == now.st_ino;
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
                      place.path().constData(), static_cast<long long>(wait.count()));
            return false;
        }
    }
    return error == 0 || logFailure("cannot lock", lockPath(place), error);
}

// A lock file in a state no writer makes is replaced, but only by a writer
// that holds it, so no other writer can be inside its write then. Writers
// that waited on it meanwhile find it gone and take the new one.
UniqueFd takeOver(UniqueFd old, const StorePlace &place, Clock::time_point deadline,
                  std::chrono::milliseconds wait, const TotalsStore::WaitNotice &notice,
                  bool &again) {
    if (!waitFor(old, place, deadline, wait, notice))
        return UniqueFd();
    if (!sameFile(old.get(), place)) {
        again = true;
        return UniqueFd();
    }
    if (::unlinkat(place.folder(), lockName(place).constData(), 0) != 0) {
        logFailure("cannot replace", lockPath(place));
        return UniqueFd();
    }
    return makeHeld(place, again);
}

// Holds the lock file the place names now: the owner's, waited for in the
// kernel's queue; a new one, held as it is made; or a plain file that cannot
// be trusted, taken over. `again` tells that another writer made or replaced
// it first, and the new one is to be taken.
UniqueFd hold(const StorePlace &place, uid_t owner, Clock::time_point deadline,
              std::chrono::milliseconds wait, const TotalsStore::WaitNotice &notice, bool &again) {
    UniqueFd fd(::openat(place.folder(), lockName(place).constData(),
                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd && errno == ENOENT)
        return makeHeld(place, again);
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        logFailure("cannot open", lockPath(place));
        return UniqueFd();
    }
    const QByteArray why = untrustedBecause(st, owner);
    if (why.isEmpty())
        return waitFor(fd, place, deadline, wait, notice) ? std::move(fd) : UniqueFd();
    if (S_ISREG(st.st_mode))
        return takeOver(std::move(fd), place, deadline, wait, notice, again);
    qCWarning(storeLog, "%s %s; no total is written while it is there", lockPath(place).constData(),
              why.constData());
    return UniqueFd();
}

} // namespace

std::optional<StoreLock> StoreLock::take(uid_t actingUid, std::chrono::milliseconds wait,
                                         const TotalsStore::WaitNotice &notice) {
    const auto deadline = Clock::now() + wait;
    for (int tries = 0; tries < 8; ++tries) {
        auto place = StorePlace::locate(actingUid, true);
        if (!place)
            return std::nullopt;
        bool again = false;
        UniqueFd fd = hold(*place, actingUid, deadline, wait, notice, again);
        if (!fd && again)
            continue;
        if (!fd)
            return std::nullopt;
        // The path may lead elsewhere now (a folder renamed or linked anew),
        // or the file held may have changed: it must be the one the path
        // leads to, and still beyond anybody else's reach.
        place = StorePlace::locate(actingUid, false);
        struct stat st {};
        if (place && sameFile(fd.get(), *place) && ::fstat(fd.get(), &st) == 0 &&
            untrustedBecause(st, actingUid).isEmpty())
            return StoreLock(std::move(*place), std::move(fd));
    }
    qCWarning(storeLog, "the store %s keeps moving",
              storePath::filePath().toLocal8Bit().constData());
    return std::nullopt;
}

} // namespace mv
