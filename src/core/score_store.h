// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "error.h"
#include "totals_store.h"

#include <QString>

#include <cstdint>

namespace mv {

// The game's three operations on its totals, over the store it is handed,
// and the three messages by which they fail.
class ScoreStore {
public:
    explicit ScoreStore(TotalsStore &store) : store_(store) {}

    // Makes the store's key with both totals at 0 on the first run. Throws
    // "Failed to set data for 'TotalRespostas'" when it cannot.
    void CriarChave();

    // Reads both totals into `totalAnswers` and `totalRight`, in that order.
    // A total that cannot be read throws its message and leaves that total,
    // and the one after it, as they were.
    void LerTotais(std::int32_t &totalAnswers, std::int32_t &totalRight);

    // Adds what the two totals have grown since the last successful read or
    // write to what the store holds now, under its writers' lock, and sets
    // both arguments to the totals stored: two copies of the program keep
    // each other's answers. A total the store holds no number for gets this
    // run's whole total. On failure it throws "Failed to set data for
    // 'TotalRespostas'" and leaves the arguments as they were, so the next
    // call stores the run's counts once.
    void GravarTotais(std::int32_t &totalAnswers, std::int32_t &totalRight);

    static Error readFailure(const QString &name) {
        return Error(QStringLiteral("Failed to get data for '%1'").arg(name));
    }
    static Error invalidType(const QString &name) {
        return Error(QStringLiteral("Invalid data type for '%1'").arg(name));
    }
    static Error writeFailure(const QString &name) {
        return Error(QStringLiteral("Failed to set data for '%1'").arg(name));
    }

private:
    TotalsStore &store_;
    // The totals at the last successful read or write; what they have grown
    // beyond these is not stored yet.
    TotalsStore::Totals base_;
};

} // namespace mv
