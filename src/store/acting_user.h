// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <sys/types.h>

namespace mv {

// The user the store works as, for as long as this lives, on this thread.
//
// A program run as root (sudo may keep the player's HOME) works with the
// rights of the owner of the configuration home: Linux gives each thread its
// own file-system identity, so this thread takes the owner's user, group and
// groups, and drops root's rights over files. The kernel then judges every
// folder and link on the way as it would for them, and whatever is made is
// theirs. Anyone else works as themselves.
class ActingUser {
public:
    ActingUser();
    ~ActingUser();
    ActingUser(const ActingUser &) = delete;
    ActingUser &operator=(const ActingUser &) = delete;

    // False, with the cause logged, when the identity could not be taken on.
    explicit operator bool() const { return ok_; }
    // The user whose store this is, who must own its folder and file.
    uid_t uid() const { return uid_; }

private:
    uid_t uid_;
    bool switched_ = false;
    bool ok_ = true;
};

} // namespace mv
