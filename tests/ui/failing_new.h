// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory that runs out on cue: while a FailingNew lives, the first
// allocation by operator new of at least a given size on this thread throws
// std::bad_alloc; every other allocation goes through as usual. The test
// executable that uses it links failing_new.cpp, which replaces the global
// operator new.

#include <cstddef>

namespace mv::test {

class FailingNew {
public:
    explicit FailingNew(std::size_t size);
    ~FailingNew();
    FailingNew(const FailingNew &) = delete;
    FailingNew &operator=(const FailingNew &) = delete;

    // Whether the allocation failed already.
    bool failed() const;
};

} // namespace mv::test
