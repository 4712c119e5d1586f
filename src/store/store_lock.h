// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store_path.h"
#include "totals_store.h"

#include <chrono>
#include <optional>

namespace mv {

// The store's place, held under the writers' lock for as long as this lives.
struct LockedStore {
    StorePlace place;
    UniqueFd lock;
};

// Takes the writers' lock of the store the configuration leads to now: an
// flock(2) on the file "<store>.lock" beside it, which only the store's
// owner can open (theirs, mode 0600, one name; one that is not is made
// anew). The wait is the kernel's queue, ended at `wait`; `notice` hears when
// one starts and ends. Once held, the lock is checked to be the one the path
// now leads to, by device and inode, and is taken again if not, so a folder
// swapped meanwhile is never written under another's lock. The system frees
// the lock of a holder that dies. Nothing, with the cause logged, when it
// cannot be taken.
std::optional<LockedStore> lockStore(std::chrono::milliseconds wait,
                                     const TotalsStore::WaitNotice &notice);

} // namespace mv
