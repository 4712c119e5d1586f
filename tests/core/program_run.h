// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue.h"
#include "game.h"
#include "random_source.h"
#include "recording_view.h"
#include "score_store.h"

#include <QTest>

#include <memory>

// One program run: a game behind a recording view, over the real store.
struct Partida {
    RecordingView view;
    mv::ScoreStore store;
    std::unique_ptr<mv::RandomSource> aleatorio;
    mv::Game jogo;

    explicit Partida(
        std::unique_ptr<mv::RandomSource> a = std::make_unique<mv::ClockRandomSource>())
        : aleatorio(std::move(a)), jogo(view, store, *aleatorio) {}

    // The option whose caption names the flag on show, found from the screen.
    int opcaoCerta() const {
        const QString nome = mv::NomePais(view.ecra.bandeira);
        int certa = 0;
        for (int k = 1; k <= 4; ++k)
            if (view.ecra.opcoes[static_cast<std::size_t>(k - 1)] == nome)
                certa = certa == 0 ? k : -1;
        return certa;
    }

    // The n-th option (1 or 2) that does not name the flag.
    int opcaoErrada(int n) const {
        const int certa = opcaoCerta();
        for (int k = 1; k <= 4; ++k)
            if (k != certa && --n == 0)
                return k;
        return 0;
    }

    void clicar(int k) {
        switch (k) {
        case 1:
            jogo.rr1Click();
            break;
        case 2:
            jogo.rr2Click();
            break;
        case 3:
            jogo.rr3Click();
            break;
        case 4:
            jogo.rr4Click();
            break;
        default:
            QFAIL("no such option");
        }
    }

    // C clicks the right option, E and F two different wrong ones.
    void clicarPorGuiao(QChar c) {
        clicar(c == u'C' ? opcaoCerta() : opcaoErrada(c == u'E' ? 1 : 2));
    }

    void responderCerto() {
        clicar(opcaoCerta());
        jogo.ntOKClick();
    }
};
