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
    void LerTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas);
    void GravarTotais(std::int32_t &totalRespostas, std::int32_t &totalCertas);

    // Told when a write starts and stops waiting for another copy's write.
    void setAvisoDeEspera(KeyValueStore::AvisoDeEspera aviso) { aviso_ = std::move(aviso); }

private:
    std::unique_ptr<KeyValueStore> abrir(KeyValueStore::Access access) const;

    // The in-memory totals at the last successful read or write; what the
    // totals have grown beyond them is not stored yet.
    std::int32_t baseRespostas_ = 0;
    std::int32_t baseCertas_ = 0;
    KeyValueStore::AvisoDeEspera aviso_;
};

} // namespace mv
