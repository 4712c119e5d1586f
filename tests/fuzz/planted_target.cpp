// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

// A fuzz target for checking the fuzz gate itself. Built with PLANT_FAULT it reads one byte past
// the input on any input of a few bytes, which AddressSanitizer reports; built without it, it
// reads the input and nothing else.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    volatile std::uint8_t sum = 0;
    for (std::size_t i = 0; i < size; ++i)
        sum = static_cast<std::uint8_t>(sum + data[i]);
#ifdef PLANT_FAULT
    if (size >= 2)
        sum = static_cast<std::uint8_t>(sum + data[size]);
#endif
    return 0;
}
