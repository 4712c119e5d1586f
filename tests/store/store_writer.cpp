// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy of the program's score keeping without its window, for the tests that
// run other processes, or other users, on one store.
//
//   store_writer WRITES ANSWERS RIGHT
// adds ANSWERS answers of which RIGHT right before each of WRITES writes, and
// says "ready" once it has read the totals, starts writing on a line from the
// standard input, and says "written" after each write.
//
//   store_writer once ANSWERS RIGHT [MAX_FILE_BYTES [MAX_MEMORY_BYTES]]
// starts as the program does and says "start: " with the start-up's error or
// "ok", adds ANSWERS answers of which RIGHT right, and writes, as a player who
// presses Exit: it says "write: " with the error or "ok". After a failed write
// it tries again on each line from the standard input, until one succeeds or
// the input ends. With MAX_FILE_BYTES no file it writes may grow beyond that,
// and with MAX_MEMORY_BYTES it may map no more memory (0: no limit).
// It says "waiting" when a write has to wait for another writer's lock.
//
//   store_writer hold
// takes the writers' lock, says "holding", and lets it go on a line from the
// standard input (or when the input ends, or it is killed).
//
//   store_writer read
// reads the totals again and again, as copies of the program starting would;
// says "ready" after the first read.
//
//   store_writer block PATH...
// plays a stranger who opens each path it may, read-only, and locks it every
// way it can (flock, and a read lock of fcntl), then says "holding " with the
// paths it locked, and holds them until a line comes on the standard input.

#include "error.h"
#ifdef _WIN32
#include "registry_store.h"
#include "windows_api.h"
#else
#include "acting_user.h"
#include "store_lock.h"
#endif
#include "user_store.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#endif

namespace {

void say(const char *row) {
    std::fprintf(stdout, "%s\n", row);
    std::fflush(stdout);
}

void say(const char *prefix, const QString &text) {
    std::fprintf(stdout, "%s%s\n", prefix, qPrintable(text));
    std::fflush(stdout);
}

bool waitForLine() {
    char row[16];
    return std::fgets(row, sizeof row, stdin) != nullptr;
}

int writeOnce(int answers, int rightCount) {
    mv::test::UserStore store;
    store.setWaitNotice([](bool waiting) {
        if (waiting)
            say("waiting");
    });
    std::int32_t total = 0, totalRight = 0;
    try {
        store.CriarChave();
        store.LerTotais(total, totalRight);
        say("start: ok");
    } catch (const mv::Error &e) {
        say("start: ", e.message());
    }
    total += answers;
    totalRight += rightCount;
    do {
        try {
            store.GravarTotais(total, totalRight);
            say("write: ok");
            return 0;
        } catch (const mv::Error &e) {
            say("write: ", e.message());
        }
    } while (waitForLine());
    return 1;
}

// Takes the writers' lock as a write does, and holds it.
int hold() {
#ifdef _WIN32
    HANDLE m = CreateMutexW(
        nullptr, FALSE, reinterpret_cast<const wchar_t *>(mv::RegistryStore::lockName().utf16()));
    const DWORD r = m ? WaitForSingleObject(m, INFINITE) : WAIT_FAILED;
    if (r != WAIT_OBJECT_0 && r != WAIT_ABANDONED) {
#else
    const mv::ActingUser user;
    const auto locked = mv::StoreLock::take(user.uid(), mv::TotalsStore::MaxWait, {});
    if (!locked) {
#endif
        say("cannot lock");
        return 1;
    }
    say("holding");
    waitForLine();
    return 0;
}

#ifndef _WIN32
int block(int count, char **paths) {
    QByteArray locked;
    for (int i = 0; i < count; ++i) {
        const int fd = ::open(paths[i], O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct flock range {};
        range.l_type = F_RDLCK;
        const bool byFlock = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        const bool byFcntl = ::fcntl(fd, F_OFD_SETLK, &range) == 0;
        if (byFlock || byFcntl)
            locked += ' ' + QByteArray(paths[i]);
    }
    say("holding", QString::fromLocal8Bit(locked));
    waitForLine();
    return 0;
}
#endif

int readLoop() {
    mv::test::UserStore store;
    for (bool first = true;; first = false) {
        std::int32_t total = 0, totalRight = 0;
        try {
            store.LerTotais(total, totalRight);
        } catch (const mv::Error &e) {
            say("error: ", e.message());
            return 1;
        }
        if (first)
            say("ready");
    }
}

int writeMany(int writes, int answers, int rightCount) {
    mv::test::UserStore store;
    std::int32_t total = 0, totalRight = 0;
    try {
        store.CriarChave();
        store.LerTotais(total, totalRight);
    } catch (const mv::Error &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    say("ready");
    // Waits for a line on the standard input, so that several copies start
    // writing together, each over totals it read before the others wrote.
    if (!waitForLine())
        return 1;
    for (int i = 0; i < writes; ++i) {
        total += answers;
        totalRight += rightCount;
        try {
            store.GravarTotais(total, totalRight);
        } catch (const mv::Error &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        say("written");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const auto mode = [&](const char *name) {
        return argc >= 2 && std::strcmp(argv[1], name) == 0;
    };
    if (mode("once") && argc >= 4 && argc <= 6) {
#ifndef _WIN32
        // Limits as a shell's ulimit sets them; the program's own handling of
        // a write past the file size limit is what is tested.
        const auto limit = [&](int index, int resource) {
            const rlim_t bytes = std::strtoull(argv[index], nullptr, 10);
            const rlimit r{bytes, bytes};
            if (bytes > 0)
                setrlimit(resource, &r);
        };
        if (argc >= 5)
            limit(4, RLIMIT_FSIZE);
        if (argc == 6)
            limit(5, RLIMIT_AS);
#endif
        return writeOnce(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (mode("hold") && argc == 2)
        return hold();
    if (mode("read") && argc == 2)
        return readLoop();
#ifndef _WIN32
    if (mode("block"))
        return block(argc - 2, argv + 2);
#endif
    if (argc == 4)
        return writeMany(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: store_writer WRITES ANSWERS RIGHT | once ANSWERS RIGHT "
                         "[MAX_FILE_BYTES [MAX_MEMORY_BYTES]] | hold | read | block PATH...\n");
    return 2;
}
