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
//   wait_mapped SETTLE_MS TIMEOUT_MS PROGRAM [ARGS...]

#include <X11/Xlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
long long tempoDeCpu(pid_t pid) {
    char pasta[64];
    std::snprintf(pasta, sizeof pasta, "/proc/%d/task", static_cast<int>(pid));
    DIR *d = opendir(pasta);
    if (!d)
        return -1;
    long long total = 0;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.')
            continue;
        const std::string caminho = std::string(pasta) + '/' + e->d_name + "/schedstat";
        if (FILE *f = std::fopen(caminho.c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(f, "%lld", &ns) == 1)
                total += ns;
            std::fclose(f);
        }
    }
    closedir(d);
    return total;
}

} // namespace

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

    // Idle: no step of the processor time above 0.2 ms between two looks, 2 ms
    // apart, for SETTLE_MS. Small steps are the program glancing at its sockets.
    constexpr long long Passo = 200000;
    auto agora = [&] {
        return std::chrono::duration<double, std::milli>(Relogio::now() - inicio).count();
    };
    long long cpu = tempoDeCpu(filho), cpuAteSossego = cpu;
    double ultimaActividade = agora();
    while (agora() - ultimaActividade < assentar && agora() < limite) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const long long c = tempoDeCpu(filho);
        if (c < 0)
            break;
        if (c - cpu > Passo) {
            ultimaActividade = agora();
            cpuAteSossego = c;
        }
        cpu = c;
    }
    const double sossego = std::max(ultimaActividade, mapeado);
    kill(filho, SIGTERM);
    int estado = 0;
    rusage uso{};
    while (wait4(filho, &estado, 0, &uso) < 0 && errno == EINTR) {
    }
    std::printf("map_ms=%.1f idle_ms=%.1f cpu_ms=%.1f maxrss_kib=%ld\n", mapeado, sossego,
                static_cast<double>(cpuAteSossego) / 1e6, uso.ru_maxrss);
    XCloseDisplay(ecra);
    return 0;
}
