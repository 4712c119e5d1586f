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
    // Ordem[v] is the step at which country v was drawn.
    for (int k = 0; k < n; ++k) {
        const int p = random_.uniform(static_cast<int>(pool.size()));
        const int v = pool[static_cast<std::size_t>(p)];
        ordem_[static_cast<std::size_t>(v)] = k;
        pool.erase(pool.begin() + p);
    }
}

void Deck::PreencherBaralho() {
    sg1_.clear();
    for (int i = 0; i < NumPaises; ++i) {
        const int c = ordem_.at(static_cast<std::size_t>(i));
        sg1_.write(0, i, countryName(c));
        sg1_.write(1, i, QString::number(c));
    }
}

void Deck::PreencherPerguntas() {
    sg2_.clear();
    for (int r = 0; r < NumPaises; ++r) {
        const int b = random_.uniform(4);
        sg2_.write(0, r, sg1_.cell(0, r));
        sg2_.write(1, r, sg1_.cell(1, r));
        // Wrong answers lie 20, 25 and 30 deck rows away, forward in the first
        // half and backward in the second, so they always fall on filled rows.
        const int direction = r < 100 ? 1 : -1;
        QString options[4] = {sg1_.cell(0, r), sg1_.cell(0, r + direction * 20),
                              sg1_.cell(0, r + direction * 25), sg1_.cell(0, r + direction * 30)};
        std::swap(options[0], options[b]);
        for (int c = 0; c < 4; ++c)
            sg2_.write(3 + c, r, options[c]);
        sg2_.write(7, r, QString::number(b));
    }
}

} // namespace mv
