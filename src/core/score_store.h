// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace mv {

// The two all-time totals, kept in the per-user store between runs.
//
// GravarTotais adds what this run counted since the last successful write to
// the totals stored at the moment of writing, so two copies of the program
// keep each other's answers, and a total that could not be read at start-up
// is not overwritten by this run's count alone.
class ScoreStore {
public:
    void CriarChave();
    void LerTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas);
    void GravarTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas);

private:
    // The in-memory totals at the last successful read or write; what the
    // totals have grown beyond them is not stored yet.
    std::int32_t baseRespostas_ = 0;
    std::int32_t baseCertas_ = 0;
};

} // namespace mv
