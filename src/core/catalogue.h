// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace mv {

inline constexpr int NumPaises = 197;

// The country names in catalogue order, UTF-8. Index i also selects flag i.
extern const char *const Paises[NumPaises];

QString countryName(int index);

} // namespace mv
