// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program, waits for its first top-level window to be mapped on the
// X display, lets it settle, stops it with SIGTERM and prints
//   map_ms=<launch to map, milliseconds> maxrss_kib=<peak resident memory>
// The peak comes from the kernel's accounting of the ended child (wait4), the
// figure /usr/bin/time reports as "Maximum resident set size".
//
//   wait_mapped SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]

#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

int main(int argc, char *argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: wait_mapped SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const int assentar = std::atoi(argv[1]);
    const int limite = std::atoi(argv[2]);
    Display *ecra = XOpenDisplay(nullptr);
    if (!ecra) {
        std::fprintf(stderr, "wait_mapped: cannot open the display\n");
        return 2;
    }
    const Window raiz = DefaultRootWindow(ecra);
    XSelectInput(ecra, raiz, SubstructureNotifyMask);
    XSync(ecra, False);

    using Relogio = std::chrono::steady_clock;
    const auto inicio = Relogio::now();
    const pid_t filho = fork();
    if (filho == 0) {
        execv(argv[3], argv + 3);
        std::perror("wait_mapped: exec");
        _exit(127);
    }

    double mapeado = -1;
    pollfd p{ConnectionNumber(ecra), POLLIN, 0};
    while (mapeado < 0) {
        while (XPending(ecra)) {
            XEvent e;
            XNextEvent(ecra, &e);
            if (e.type == MapNotify && !e.xmap.override_redirect && mapeado < 0)
                mapeado =
                    std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
        }
        if (mapeado >= 0)
            break;
        const auto passado =
            std::chrono::duration_cast<std::chrono::milliseconds>(Relogio::now() - inicio).count();
        if (passado > limite || waitpid(filho, nullptr, WNOHANG) == filho) {
            std::fprintf(stderr, "wait_mapped: no window mapped\n");
            kill(filho, SIGKILL);
            return 1;
        }
        poll(&p, 1, 10);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(assentar));
    kill(filho, SIGTERM);
    int estado = 0;
    rusage uso{};
    while (wait4(filho, &estado, 0, &uso) < 0 && errno == EINTR) {
    }
    std::printf("map_ms=%.1f maxrss_kib=%ld\n", mapeado, uso.ru_maxrss);
    XCloseDisplay(ecra);
    return 0;
}
