// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program, waits for its first top-level window to be mapped on the
// X display and for the program to fall idle, stops it with SIGTERM and prints
//   map_ms=<launch to map> idle_ms=<launch to idle> cpu_ms=<CPU time to idle>
//   maxrss_kib=<peak resident memory>
// Idle is the end of the program's last use of the processor (all its threads,
// from /proc/PID/task/*/schedstat) before it stays quiet for SETTLE_MS after
// the map. The peak comes from the kernel's accounting of the ended child
// (wait4), the figure /usr/bin/time reports as "Maximum resident set size".
//
//   wait_mapped [--name TITLE] SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]
//
// With --name, only a window of that title counts: Wine maps windows of its own
// before the program's.

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Nanoseconds the process has run on a processor so far, all threads together;
// -1 once it is gone.
long long cpuTime(pid_t pid) {
    char folder[64];
    std::snprintf(folder, sizeof folder, "/proc/%d/task", static_cast<int>(pid));
    DIR *d = opendir(folder);
    if (!d)
        return -1;
    long long total = 0;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string path = std::string(folder) + '/' + e->d_name + "/schedstat";
        if (FILE *f = std::fopen(path.c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1)
                total += ns;
            std::fclose(f);
        }
    }
    closedir(d);
    return total;
}

// Whether the window carries the title, or any window counts (no title asked for).
bool titled(Display *screen, Window window, const char *title) {
    if (!title)
        return true;
    char *name = nullptr;
    if (!XFetchName(screen, window, &name) || !name)
        return false;
    const bool same = std::strcmp(name, title) == 0;
    XFree(name);
    return same;
}

} // namespace

int main(int argc, char *argv[]) {
    const char *title = nullptr;
    if (argc > 2 && std::strcmp(argv[1], "--name") == 0) {
        title = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: wait_mapped [--name TITLE] SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const int limit = std::atoi(argv[2]);
    Display *screen = XOpenDisplay(nullptr);
    if (!screen) {
        std::fprintf(stderr, "wait_mapped: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(screen);
    XSelectInput(screen, root, SubstructureNotifyMask);
    XSync(screen, False);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[3], argv + 3);
        std::perror("wait_mapped: exec");
        _exit(127);
    }

    double mapped = -1;
    pollfd p{ConnectionNumber(screen), POLLIN, 0};
    while (mapped < 0) {
        while (XPending(screen)) {
            XEvent e;
            XNextEvent(screen, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && mapped < 0 &&
                titled(screen, e.xmap.window, title))
                mapped = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        if (mapped >= 0)
            break;
        const auto elapsedTime =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
        if (elapsedTime > limit || waitpid(child, nullptr, WNOHANG) == child) {
            std::fprintf(stderr, "wait_mapped: no window mapped\n");
            kill(child, SIGKILL);
            return 1;
        }
        poll(&p, 1, 10);
    }

    // Idle: no step of the processor time above 0.2 ms between two looks, 2 ms
    // apart, for SETTLE_MS. Small steps are the program glancing at its sockets.
    constexpr long long Step = 200000;
    auto now = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    long long cpu = cpuTime(child), cpuUntilIdle = cpu;
    double lastActivity = now();
    while (now() - lastActivity < settleMs && now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const long long c = cpuTime(child);
        if (c < 0)
            break;
        if (c - cpu > Step) {
            lastActivity = now();
            cpuUntilIdle = c;
        }
        cpu = c;
    }
    const double idle = std::max(lastActivity, mapped);
    kill(child, SIGTERM);
    int state = 0;
    rusage usage{};
    while (wait4(child, &state, 0, &usage) < 0 && errno == EINTR) {
    }
    std::printf("map_ms=%.1f idle_ms=%.1f cpu_ms=%.1f maxrss_kib=%ld\n", mapped, idle,
                static_cast<double>(cpuUntilIdle) / 1e6, usage.ru_maxrss);
    XCloseDisplay(screen);
    return 0;
}
