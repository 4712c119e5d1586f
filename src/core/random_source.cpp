// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <chrono>

namespace mv {

void ClockRandomSource::seedFromClock() {
    const auto agora = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq semente{static_cast<unsigned>(agora), static_cast<unsigned>(agora >> 32)};
    gerador_.seed(semente);
}

int ClockRandomSource::uniform(int m) {
    std::uniform_int_distribution<int> d(0, m - 1);
    return d(gerador_);
}

} // namespace mv
