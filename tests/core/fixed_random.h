// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "random_source.h"

#include <vector>

// Generators that make a deal predictable. Each one also keeps what was asked
// of it, in order: 0 for a seeding from the clock, m for a draw from 0 .. m - 1.
class FixedRandom : public mv::RandomSource {
public:
    enum class Rule {
        AlwaysZero, // always 0: every draw takes the first element of the pool
        AlwaysLast, // always m - 1: every draw takes the last element
        Cycle,      // the number of earlier draws, modulo m: positions 0..3 in turn
    };

    explicit FixedRandom(Rule rule) : rule_(rule) {}

    void seedFromClock() override { requests.push_back(0); }

    int uniform(int m) override {
        requests.push_back(m);
        int value = 0;
        switch (rule_) {
        case Rule::AlwaysZero:
            value = 0;
            break;
        case Rule::AlwaysLast:
            value = m - 1;
            break;
        case Rule::Cycle:
            value = static_cast<int>(draws.size() % static_cast<std::size_t>(m));
            break;
        }
        draws.push_back(value);
        return value;
    }

    std::vector<int> requests; // 0 = seeded, m > 0 = a draw from 0 .. m - 1
    std::vector<int> draws;    // the value returned by each draw

private:
    Rule rule_;
};
