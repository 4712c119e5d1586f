// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "key_value_store.h"

#include <cstdint>

namespace mv {

// The two all-time totals and their merge, kept in the current user's
// key/value store between runs.
//
// GravarTotais adds what this run counted since its last successful write to
// the totals stored at the moment of writing, under the store's writers'
// lock, and stores both in one commit: two copies of the program keep each
// other's answers, and a total that could not be read at start-up is not
// overwritten by this run's count alone. A failed write leaves the run's
// counts in memory for the next try.
class ScoreStore {
public:
    void CriarChave();
    void LerTotais(std::int32_t &totalAnswers, std::int32_t &totalRight);
    void GravarTotais(std::int32_t &totalAnswers, std::int32_t &totalRight);

    // Told when a write starts and stops waiting for another copy's write.
    void setWaitNotice(KeyValueStore::WaitNotice notice) { notice_ = std::move(notice); }

private:
    std::unique_ptr<KeyValueStore> openStore(KeyValueStore::Access access) const;

    // The in-memory totals at the last successful read or write; what the
    // totals have grown beyond them is not stored yet.
    std::int32_t baseAnswers_ = 0;
    std::int32_t baseRight_ = 0;
    KeyValueStore::WaitNotice notice_;
};

} // namespace mv
