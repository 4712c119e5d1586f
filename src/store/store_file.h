// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "store_lock.h"
#include "store_path.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace mv {

// The store file's bytes: read whole, and replaced whole. Its text is no
// concern of this file.
namespace storeFile {

// The largest store file this program reads or writes: a hundred thousand
// times the few dozen bytes of its totals, and small enough that a read, an
// edit and a write of it stay far inside the writers' wait.
constexpr qsizetype MaxBytes = qsizetype(1) << 20;

// The file's bytes; nothing when it is missing or cannot be read whole, the
// cause logged for the latter.
std::optional<QByteArray> read(const StorePlace &place);

// What a rewrite makes of the file's bytes (nothing when there is no file):
// the new bytes, the same ones to leave the file as it is, or nothing to
// fail.
using Edit = std::function<std::optional<QByteArray>(const std::optional<QByteArray> &old)>;

// Replaces the file, under the writers' lock, with a new file that takes its
// name in one rename: written and synced under a name of its own, born with no
// access at all, and given the old file's owner, group, exactly its extended
// attributes (its access list among them) and its mode before it takes the
// name. A file this user may not write, that has other names (hard links),
// that belongs to another user, or whose owner or attributes cannot be given
// to the new one, is never replaced; nor is any file replaced by one larger
// than MaxBytes. False, with the cause logged, when nothing was written.
bool rewrite(const LockedStore &store, const Edit &edit);

} // namespace storeFile

} // namespace mv
