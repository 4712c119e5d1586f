// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store_path.h"
#include "totals_store.h"

#include <chrono>
#include <optional>

namespace mv {

// The writers' lock of the store, held for as long as this lives: an
// flock(2) on "<store>.lock" beside the store file (file_store.h tells the
// whole protocol). Only take() makes one, and only once it holds the lock.
class StoreLock {
public:
    // Takes the lock of the store the configuration leads to now, as the user
    // `actingUid`, waiting in the kernel's queue until `wait` has passed;
    // `notice` hears when a wait starts and ends. Nothing, with the cause
    // logged, when it cannot be taken.
    static std::optional<StoreLock> take(uid_t actingUid, std::chrono::milliseconds wait,
                                         const TotalsStore::WaitNotice &notice);

    // Where the store file is, as the path led once the lock was held.
    const StorePlace &place() const { return place_; }

private:
    StoreLock(StorePlace place, UniqueFd fd) : place_(std::move(place)), fd_(std::move(fd)) {}

    StorePlace place_;
    UniqueFd fd_;
};

} // namespace mv
