// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store_lock.h"
#include "store_path.h"

#include <QByteArray>
#include <QMap>

#include <optional>
#include <sys/stat.h>

namespace mv {

// The store file's bytes, read whole and replaced whole. Its text is no
// concern of this file.
class StoreFile {
public:
    // The largest store file this program reads or writes: some fifteen
    // thousand times the few dozen bytes of its totals, and small enough
    // that a read, an edit and a write of it stay far inside the writers'
    // wait.
    static constexpr qsizetype MaxBytes = qsizetype(1) << 20;

    // The file at `place` now, or no file. Nothing, with the cause logged,
    // when the file is not the acting user's own: another user's, not a plain
    // file, larger than MaxBytes, or unreadable; for a write (`toWrite`),
    // also one this user may not write, one with several names (hard links),
    // which a new file would part, or one whose attributes cannot be read.
    static std::optional<StoreFile> open(const StorePlace &place, uid_t actingUid, bool toWrite);

    bool exists() const { return fd_.operator bool(); }
    const QByteArray &bytes() const { return bytes_; } // empty when there is no file

    // Replaces the file, under the writers' lock, with a new file holding
    // `bytes`, in one rename: the new file is made with no access at all,
    // written, given the old file's owner, group, exactly its extended
    // attributes (its access list among them) and then its mode (for a first
    // file: its maker's, no attribute, 0600), and synced. Bytes equal to the
    // file's leave it as it is. False, with the cause logged, when the file
    // was not replaced.
    bool replace(const StoreLock &lock, const QByteArray &bytes) const;

private:
    StoreFile() = default;

    UniqueFd fd_;
    QByteArray bytes_;
    struct stat st_ {};
    QMap<QByteArray, QByteArray> attributes_; // extended attributes by name
};

} // namespace mv
