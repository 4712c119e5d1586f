// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "deck.h"

#include "catalogue.h"

namespace mv {

Deck::Deck(RandomSource &aleatorio) : aleatorio_(aleatorio) {}

void Deck::Baralhar(int n) {
    aleatorio_.seedFromClock();
    std::vector<int> bolsa(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        bolsa[static_cast<std::size_t>(i)] = i;
    ordem_.assign(static_cast<std::size_t>(n), 0);
    // Ordem[v] is the step at which country v was drawn.
    for (int k = 0; k < n; ++k) {
        const int p = aleatorio_.uniform(static_cast<int>(bolsa.size()));
        const int v = bolsa[static_cast<std::size_t>(p)];
        ordem_[static_cast<std::size_t>(v)] = k;
        bolsa.erase(bolsa.begin() + p);
    }
}

void Deck::PreencherBaralho() {
    sg1_.limpar();
    for (int i = 0; i < NumPaises; ++i) {
        const int c = ordem_.at(static_cast<std::size_t>(i));
        sg1_.escrever(0, i, NomePais(c));
        sg1_.escrever(1, i, QString::number(c));
    }
}

void Deck::PreencherPerguntas() {
    sg2_.limpar();
    for (int r = 0; r < NumPaises; ++r) {
        const int b = aleatorio_.uniform(4);
        sg2_.escrever(0, r, sg1_.celula(0, r));
        sg2_.escrever(1, r, sg1_.celula(1, r));
        // Wrong answers lie 20, 25 and 30 deck rows away, forward in the first
        // half and backward in the second, so they always fall on filled rows.
        const int sentido = r < 100 ? 1 : -1;
        QString opcoes[4] = {sg1_.celula(0, r), sg1_.celula(0, r + sentido * 20),
                             sg1_.celula(0, r + sentido * 25), sg1_.celula(0, r + sentido * 30)};
        std::swap(opcoes[0], opcoes[b]);
        for (int c = 0; c < 4; ++c)
            sg2_.escrever(3 + c, r, opcoes[c]);
        sg2_.escrever(7, r, QString::number(b));
    }
}

} // namespace mv
