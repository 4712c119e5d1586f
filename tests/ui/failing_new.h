// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Memory that runs out on cue: while a FalhaDeMemoria lives, the first
// allocation by operator new of at least a given size on this thread throws
// std::bad_alloc; every other allocation goes through as usual. The test
// executable that uses it links failing_new.cpp, which replaces the global
// operator new.

#include <cstddef>

namespace mv::teste {

class FalhaDeMemoria {
public:
    explicit FalhaDeMemoria(std::size_t tamanho);
    ~FalhaDeMemoria();
    FalhaDeMemoria(const FalhaDeMemoria &) = delete;
    FalhaDeMemoria &operator=(const FalhaDeMemoria &) = delete;

    // Whether the allocation failed already.
    bool falhou() const;
};

} // namespace mv::teste
