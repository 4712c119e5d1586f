// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "catalogue.h"
#include "game.h"
#include "random_source.h"
#include "recording_view.h"
#include "totals_store.h"

#include <QTest>

#include <memory>

// One program run: a game behind a recording view, over the store it is given.
struct ProgramRun {
    RecordingView view;
    std::unique_ptr<mv::RandomSource> random;
    mv::Game game;

    explicit ProgramRun(mv::TotalsStore &store, std::unique_ptr<mv::RandomSource> a =
                                                    std::make_unique<mv::ClockRandomSource>())
        : random(std::move(a)), game(view, store, *random) {}

    // The option whose caption names the flag on show, found from the screen.
    int rightOption() const {
        const QString name = mv::countryName(view.screen.flag);
        int right = 0;
        for (int k = 1; k <= 4; ++k)
            if (view.screen.options[static_cast<std::size_t>(k - 1)] == name)
                right = right == 0 ? k : -1;
        return right;
    }

    // The n-th option (1 or 2) that does not name the flag.
    int wrongOption(int n) const {
        const int right = rightOption();
        for (int k = 1; k <= 4; ++k)
            if (k != right && --n == 0)
                return k;
        return 0;
    }

    void click(int k) {
        switch (k) {
        case 1:
            game.rr1Click();
            break;
        case 2:
            game.rr2Click();
            break;
        case 3:
            game.rr3Click();
            break;
        case 4:
            game.rr4Click();
            break;
        default:
            QFAIL("no such option");
        }
    }

    // C clicks the right option, E and F two different wrong ones.
    void clickByScript(QChar c) {
        click(c == u'C' ? rightOption() : wrongOption(c == u'E' ? 1 : 2));
    }

    void answerRight() {
        click(rightOption());
        game.ntOKClick();
    }
};
