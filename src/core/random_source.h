// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <random>

namespace mv {

// The deck's source of chance: seeded from the clock, then uniform integers.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void seedFromClock() = 0;
    virtual int uniform(int m) = 0; // 0 .. m - 1, m >= 1
};

class ClockRandomSource final : public RandomSource {
public:
    void seedFromClock() override;
    int uniform(int m) override;

private:
    std::mt19937 generator_;
};

} // namespace mv
