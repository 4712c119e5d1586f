// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's three operations over the user's own store, as the program
// makes them: the file on Linux, the registry key on Windows.

#include "error.h"
#include "score_store.h"
#include "totals_store.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace mv::test {

struct OwnTotals {
    std::unique_ptr<TotalsStore> totals = TotalsStore::forCurrentUser();
};

class UserStore : private OwnTotals, public ScoreStore {
public:
    UserStore() : ScoreStore(*totals) {}
    void setWaitNotice(TotalsStore::WaitNotice notice) { totals->setWaitNotice(std::move(notice)); }
};

// Runs the program's start-up sequence on the store; returns the error message, if any.
inline QString runStartUp(ScoreStore &store, std::int32_t &answers, std::int32_t &rightCount) {
    try {
        store.CriarChave();
        store.LerTotais(answers, rightCount);
    } catch (const Error &e) {
        return e.message();
    }
    return QString();
}

} // namespace mv::test
