// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "random_source.h"

#include <chrono>

namespace mv {

void ClockRandomSource::seedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
    generator_.seed(seed);
}

int ClockRandomSource::uniform(int m) {
    std::uniform_int_distribution<int> d(0, m - 1);
    return d(generator_);
}

} // namespace mv
