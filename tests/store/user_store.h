// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's three operations over the user's own store, as the program
// makes them: the file on Linux, the registry key on Windows.

#include "score_store.h"
#include "totals_store.h"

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

} // namespace mv::test
