// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "random_source.h"
#include "text_table.h"

#include <vector>

namespace mv {

// The deck of a game and its question table.
//   SG1 (2 x 500): column 0 name, column 1 country index
//   SG2 (9 x 500): 0 right name, 1 its index, 3..6 the options, 7 the right position
class Deck {
public:
    explicit Deck(RandomSource &random);

    void Baralhar(int n);
    void PreencherBaralho();
    void PreencherPerguntas();

    const std::vector<int> &Ordem() const { return ordem_; }
    TextTable &SG1() { return sg1_; }
    TextTable &SG2() { return sg2_; }
    const TextTable &SG1() const { return sg1_; }
    const TextTable &SG2() const { return sg2_; }

private:
    RandomSource &random_;
    std::vector<int> ordem_;
    TextTable sg1_{2, 500};
    TextTable sg2_{9, 500};
};

} // namespace mv
