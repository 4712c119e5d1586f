// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck.h"

#include "catalogue.h"

namespace mv {

Deck::Deck(RandomSource &random) : random_(random) {}

void Deck::Baralhar(int n) {
    random_.seedFromClock();
    std::vector<int> pool(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        pool[static_cast<std::size_t>(i)] = i;
    ordem_.assign(static_cast<std::size_t>(n), 0);
    // Ordem[country] is the step at which that country was drawn.
    for (int step = 0; step < n; ++step) {
        const int pick = random_.uniform(static_cast<int>(pool.size()));
        const int country = pool[static_cast<std::size_t>(pick)];
        ordem_[static_cast<std::size_t>(country)] = step;
        pool.erase(pool.begin() + pick);
    }
}

void Deck::PreencherBaralho() {
    sg1_.clear();
    // Row i takes the country whose index is Ordem[i], the step at which
    // country i was drawn: Ordem is a permutation, so each country comes once.
    for (int i = 0; i < NumPaises; ++i) {
        const int step = ordem_.at(static_cast<std::size_t>(i));
        sg1_.write(DeckColumn::Name, i, countryName(step));
        sg1_.write(DeckColumn::Index, i, QString::number(step));
    }
}

void Deck::PreencherPerguntas() {
    sg2_.clear();
    for (int r = 0; r < NumPaises; ++r) {
        const int b = random_.uniform(4);
        sg2_.write(QuestionColumn::RightName, r, sg1_.cell(DeckColumn::Name, r));
        sg2_.write(QuestionColumn::RightIndex, r, sg1_.cell(DeckColumn::Index, r));
        // Wrong answers lie 20, 25 and 30 deck rows away, forward in the first
        // half and backward in the second, so they always fall on filled rows.
        const int direction = r < 100 ? 1 : -1;
        QString options[4] = {sg1_.cell(DeckColumn::Name, r),
                              sg1_.cell(DeckColumn::Name, r + direction * 20),
                              sg1_.cell(DeckColumn::Name, r + direction * 25),
                              sg1_.cell(DeckColumn::Name, r + direction * 30)};
        std::swap(options[0], options[b]);
        for (int k = 1; k <= 4; ++k)
            sg2_.write(QuestionColumn::option(k), r, options[k - 1]);
        sg2_.write(QuestionColumn::RightPosition, r, QString::number(b));
    }
}

} // namespace mv
