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
//   store_writer once ANSWERS RIGHT [MAX_FILE_BYTES]
// starts as the program does and says "start: " with the start-up's error or
// "ok", adds ANSWERS answers of which RIGHT right, and writes, as a player who
// presses Exit: it says "write: " with the error or "ok". After a failed write
// it tries again on each line from the standard input, until one succeeds or
// the input ends. With MAX_FILE_BYTES no file it writes may grow beyond that.
//
//   store_writer hold
// takes the writers' lock, says "holding", and lets it go on a line from the
// standard input (or when the input ends, or it is killed).
//
//   store_writer read
// reads the totals again and again, as copies of the program starting would;
// says "ready" after the first read.

#include "erro.h"
#include "key_value_store.h"
#include "score_store.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

void dizer(const char *linha) {
    std::fprintf(stdout, "%s\n", linha);
    std::fflush(stdout);
}

void dizer(const char *prefixo, const QString &texto) {
    std::fprintf(stdout, "%s%s\n", prefixo, qPrintable(texto));
    std::fflush(stdout);
}

bool esperarLinha() {
    char linha[16];
    return std::fgets(linha, sizeof linha, stdin) != nullptr;
}

int umaSaida(int respostas, int certas) {
    mv::ScoreStore store;
    std::int32_t total = 0, totalCertas = 0;
    try {
        store.CriarChave();
        store.LerTotais(total, totalCertas);
        dizer("start: ok");
    } catch (const mv::Erro &e) {
        dizer("start: ", e.mensagem());
    }
    total += respostas;
    totalCertas += certas;
    do {
        try {
            store.GravarTotais(total, totalCertas);
            dizer("write: ok");
            return 0;
        } catch (const mv::Erro &e) {
            dizer("write: ", e.mensagem());
        }
    } while (esperarLinha());
    return 1;
}

int segurar() {
    const auto store = mv::KeyValueStore::doUtilizador(mv::KeyValueStore::Access::Write);
    if (!store->OpenKey(QStringLiteral("Software\\Morvik\\Morvik Vexilaris2\\"), true)) {
        dizer("cannot lock");
        return 1;
    }
    dizer("holding");
    esperarLinha();
    return 0;
}

int lerSempre() {
    mv::ScoreStore store;
    for (bool primeira = true;; primeira = false) {
        std::int32_t total = 0, totalCertas = 0;
        try {
            store.LerTotais(total, totalCertas);
        } catch (const mv::Erro &e) {
            dizer("error: ", e.mensagem());
            return 1;
        }
        if (primeira)
            dizer("ready");
    }
}

int escreverMuitas(int escritas, int respostas, int certas) {
    mv::ScoreStore store;
    std::int32_t total = 0, totalCertas = 0;
    try {
        store.CriarChave();
        store.LerTotais(total, totalCertas);
    } catch (const mv::Erro &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    dizer("ready");
    // Waits for a line on the standard input, so that several copies start
    // writing together, each over totals it read before the others wrote.
    if (!esperarLinha())
        return 1;
    for (int i = 0; i < escritas; ++i) {
        total += respostas;
        totalCertas += certas;
        try {
            store.GravarTotais(total, totalCertas);
        } catch (const mv::Erro &e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        dizer("written");
    }
    return 0;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const auto modo = [&](const char *nome) {
        return argc >= 2 && std::strcmp(argv[1], nome) == 0;
    };
    if (modo("once") && (argc == 4 || argc == 5)) {
#ifndef _WIN32
        if (argc == 5) {
            // A write past the limit fails as on a full disk, not with a signal.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlim_t limite = std::strtoull(argv[4], nullptr, 10);
            const rlimit r{limite, limite};
            setrlimit(RLIMIT_FSIZE, &r);
        }
#endif
        return umaSaida(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (modo("hold") && argc == 2)
        return segurar();
    if (modo("read") && argc == 2)
        return lerSempre();
    if (argc == 4)
        return escreverMuitas(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: store_writer WRITES ANSWERS RIGHT | once ANSWERS RIGHT "
                         "[MAX_FILE_BYTES] | hold | read\n");
    return 2;
}
