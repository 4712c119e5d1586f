// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t limiar = 0; // 0: nothing fails
thread_local bool falhouJa = false;

void *reservar(std::size_t tamanho) {
    if (limiar != 0 && tamanho >= limiar) {
        limiar = 0;
        falhouJa = true;
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(tamanho != 0 ? tamanho : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace mv::teste {

FalhaDeMemoria::FalhaDeMemoria(std::size_t tamanho) {
    falhouJa = false;
    limiar = tamanho;
}

FalhaDeMemoria::~FalhaDeMemoria() {
    limiar = 0;
}

bool FalhaDeMemoria::falhou() const {
    return falhouJa;
}

} // namespace mv::teste

// Every form that allocates goes through reservar and every form that frees
// through free, so that a sanitizer's own forms are never paired with these.
void *operator new(std::size_t tamanho) {
    return reservar(tamanho);
}
void *operator new[](std::size_t tamanho) {
    return reservar(tamanho);
}
void operator delete(void *p) noexcept {
    std::free(p);
}
void operator delete[](void *p) noexcept {
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void *p, std::size_t) noexcept {
    std::free(p);
}
void *operator new(std::size_t tamanho, const std::nothrow_t &) noexcept {
    try {
        return reservar(tamanho);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t tamanho, const std::nothrow_t &) noexcept {
    try {
        return reservar(tamanho);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void operator delete(void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
void operator delete[](void *p, const std::nothrow_t &) noexcept {
    std::free(p);
}
