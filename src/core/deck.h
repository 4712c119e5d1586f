// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "random_source.h"
#include "text_table.h"

#include <vector>

namespace mv {

// The columns of SG1, the deck: row i holds the country drawn at step i.
struct DeckColumn {
    static constexpr int Name = 0;  // the country's name
    static constexpr int Index = 1; // its catalogue index, as text
    static constexpr int Count = 2;
};

// The columns of SG2, the question table: row r is question r. Column 2 and
// column 8 stay empty.
struct QuestionColumn {
    static constexpr int RightName = 0;     // the right answer's name
    static constexpr int RightIndex = 1;    // its catalogue index: the flag shown
    static constexpr int FirstOption = 3;   // options 1 to 4 in columns 3 to 6
    static constexpr int RightPosition = 7; // 0..3: which option is right
    static constexpr int Count = 9;
    // The column of option k = 1..4.
    static constexpr int option(int k) { return FirstOption + k - 1; }
};

// The deck of a game and its question table, 500 rows each.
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
    TextTable sg1_{DeckColumn::Count, 500};
    TextTable sg2_{QuestionColumn::Count, 500};
};

} // namespace mv
