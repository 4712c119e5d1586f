// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#include "failing_new.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t threshold = 0; // 0: nothing fails
thread_local bool failedAlready = false;

void *reserve(std::size_t size) {
    if (threshold != 0 && size >= threshold) {
        threshold = 0;
        failedAlready = true;
        throw std::bad_alloc();
    }
    if (void *p = std::malloc(size != 0 ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

namespace mv::test {

FailingNew::FailingNew(std::size_t size) {
    failedAlready = false;
    threshold = size;
}

FailingNew::~FailingNew() {
    threshold = 0;
}

bool FailingNew::failed() const {
    return failedAlready;
}

} // namespace mv::test

// Every form that allocates goes through reserve and every form that frees
// through free, so that a sanitizer's own forms are never paired with these.
void *operator new(std::size_t size) {
    return reserve(size);
}
void *operator new[](std::size_t size) {
    return reserve(size);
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
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return reserve(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return reserve(size);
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
