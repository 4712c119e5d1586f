// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "random_source.h"

#include <vector>

// Generators that make a deal predictable. Each one also keeps what was asked
// of it, in order: 0 for a seeding from the clock, m for a draw from 0 .. m - 1.
class FixedRandom : public mv::RandomSource {
public:
    enum class Regra {
        SempreZero,   // always 0: every draw takes the first element of the pool
        SempreUltimo, // always m - 1: every draw takes the last element
        Ciclo,        // the number of earlier draws, modulo m: positions 0..3 in turn
    };

    explicit FixedRandom(Regra regra) : regra_(regra) {}

    void seedFromClock() override { pedidos.push_back(0); }

    int uniform(int m) override {
        pedidos.push_back(m);
        int valor = 0;
        switch (regra_) {
        case Regra::SempreZero:
            valor = 0;
            break;
        case Regra::SempreUltimo:
            valor = m - 1;
            break;
        case Regra::Ciclo:
            valor = static_cast<int>(tiragens.size() % static_cast<std::size_t>(m));
            break;
        }
        tiragens.push_back(valor);
        return valor;
    }

    std::vector<int> pedidos;  // 0 = seeded, m > 0 = a draw from 0 .. m - 1
    std::vector<int> tiragens; // the value returned by each draw

private:
    Regra regra_;
};
