// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "totals_store.h"

namespace mv {

// The totals on Linux: the values TotalRespostas and TotalRespostasCertas of
// [General] in the INI file "Morvik Vexilaris2.conf" of the configuration
// home (store_path.h). The code relies on Linux's own calls: O_PATH and
// O_TMPFILE, per-thread file-system identities, SIGEV_THREAD_ID timers and
// extended attributes.
//
// How one write goes, and why:
//
// Whose store. Every step works as one user (acting_user.h): the player, or,
// in a program run as root, the owner of the configuration home, so that
// the kernel judges every folder and link as it would for them and whatever
// is made is theirs. The store's folder and file must be that user's; a
// store in another user's folder, or a file of another's, is neither read
// nor written. Reads and writes follow this one rule. Names from the
// environment are bytes and reach the system as they are.
//
// The place. The store's folder is opened once (O_PATH) and the file's own
// links are followed by hand (store_path.h); the lock, the read and the
// replacement all go through that folder descriptor, wherever the path
// leads meanwhile.
//
// The lock (store_lock.h) is an flock(2) on "<store>.lock" beside the file.
// Its life is the hard part, and one rule settles it: no writer removes or
// replaces a lock file it does not hold. A lock file is made unnamed
// (O_TMPFILE), 0600, already locked by its maker, and only then linked under
// its name, so no writer ever meets one half made or free; when two make one
// at once, the first link wins and the other waits on it. A plain file in a
// state no writer makes (another user's, another mode, several names, as an
// earlier version or other hands may leave it) is waited for like any lock,
// then replaced by the writer that holds it; writers that waited on it
// meanwhile find it gone and take the new one. Anything else in its place,
// or one this user cannot open, is refused, the cause naming it. The wait
// is the kernel's queue, ended at MaxWait by a timer aimed at the
// waiting thread, so writers go in turn and never poll.
//
// The identity. Once held, the lock must be the file the path leads to now
// (same device and inode), and still the owner's alone; if not, it is let go
// and taken again. A folder swapped during the wait is therefore never
// written under another's lock.
//
// The new file (store_file.h). Under the lock the file is read whole (at
// most 1 MiB), the two values are edited in its text (ini_text.h) and the
// result is written to "<store>.new", made with no access at all, given the
// old file's owner, group, extended attributes and then mode (a first file:
// 0600), synced, and renamed over the file. A file that is another user's,
// has several names, or whose owner or attributes cannot be kept is not
// replaced; nor is any file replaced by one larger than the limit. A write
// that fails, a full disk or a limit on file size among the causes, leaves
// the old file, logs the cause, and the game keeps the run's counts for the
// next try.
class FileStore final : public TotalsStore {
public:
    bool createIfMissing() override;
    Readings read() override;
    std::unique_ptr<Write> lockForWrite() override;
};

} // namespace mv
