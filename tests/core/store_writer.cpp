// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// A copy of the program's score keeping without its window, for the tests that
// run several processes on one store: it counts answers and writes the totals,
// again and again, as a player who presses Exit after every few answers would.
//
//   store_writer WRITES ANSWERS RIGHT
// adds ANSWERS answers of which RIGHT right before each of WRITES writes, and
// says "ready" once it has read the totals, starts writing on a line from the
// standard input, and says "written" after each write.

#include "erro.h"
#include "score_store.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: store_writer WRITES ANSWERS RIGHT\n");
        return 2;
    }
    const int escritas = std::atoi(argv[1]);
    const int respostas = std::atoi(argv[2]);
    const int certas = std::atoi(argv[3]);

    mv::ScoreStore store;
    std::int32_t total = 0, totalCertas = 0;
    try {
        store.CriarChave();
        store.LerTotais(total, totalCertas);
    } catch (const mv::Erro &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stdout, "ready\n");
    std::fflush(stdout);
    // Waits for a line on the standard input, so that several copies start
    // writing together, each over totals it read before the others wrote.
    char linha[16];
    if (!std::fgets(linha, sizeof linha, stdin))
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
        std::fprintf(stdout, "written\n");
        std::fflush(stdout);
    }
    return 0;
}
