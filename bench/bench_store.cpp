// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// How long the store takes, under its writers' lock, to read and write the
// largest files it accepts, against the file it writes itself: each must stay
// far inside the wait a second writer gives the holder of the lock.
//
//   bench_store [ROUNDS]

#include "error.h"
#include "score_store.h"
#include "store_file.h"
#include "totals_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QByteArray Totals = "[General]\nTotalRespostas=9\nTotalRespostasCertas=9\n";

// Fills the file to just under the limit with `line`, repeated.
QByteArray filled(const QByteArray &line) {
    QByteArray bytes = Totals;
    const qsizetype room = mv::StoreFile::MaxBytes - 64;
    for (int i = 0; bytes.size() + line.size() + 8 < room; ++i)
        bytes += line + QByteArray::number(i) + "=1\n";
    return bytes;
}

struct Shape {
    const char *name;
    QByteArray bytes;
};

double medianMs(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 9;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    const QString file = config.path() + QStringLiteral("/Morvik/Morvik Vexilaris2.conf");
    QDir().mkpath(config.path() + QStringLiteral("/Morvik"));

    // Room for the run's digits, which the write adds.
    const qsizetype room = mv::StoreFile::MaxBytes - Totals.size() - 64;
    const Shape shapes[] = {
        {"the file the game writes (reference)", Totals},
        {"1 MiB of short keys", filled("k")},
        {"1 MiB in one line", Totals + "[Outra]\nx=" + QByteArray(room - 16, '7') + '\n'},
        {"1 MiB of comments", Totals + QByteArray(room, ';')},
    };
    std::printf("store: median of %d rounds, start-up read and Exit write (lock, read, edit, "
                "write, sync, rename); the wait bound is %lld s\n",
                rounds, static_cast<long long>(mv::TotalsStore::MaxWait.count()));
    int failed = 0;
    for (const Shape &shape : shapes) {
        std::vector<double> reads, writes;
        for (int round = 0; round < rounds; ++round) {
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                f.write(shape.bytes) != shape.bytes.size())
                return 2;
            f.close();
            const auto store = mv::TotalsStore::forCurrentUser();
            mv::ScoreStore scores(*store);
            std::int32_t answers = 0, right = 0;
            QElapsedTimer clock;
            try {
                clock.start();
                scores.LerTotais(answers, right);
                reads.push_back(clock.nsecsElapsed() / 1e6);
                answers += 1, right += 1;
                clock.start();
                scores.GravarTotais(answers, right);
                writes.push_back(clock.nsecsElapsed() / 1e6);
            } catch (const mv::Error &e) {
                std::printf("  %s: %s\n", shape.name, qPrintable(e.message()));
                failed = 1;
                break;
            }
        }
        if (!writes.empty())
            std::printf("  %-40s %8lld bytes  read %8.2f ms  write %8.2f ms\n", shape.name,
                        static_cast<long long>(shape.bytes.size()), medianMs(reads),
                        medianMs(writes));
    }
    return failed;
}
