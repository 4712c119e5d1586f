// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

struct Cor {
    int r = 0;
    int g = 0;
    int b = 0;
    friend constexpr bool operator==(const Cor &, const Cor &) = default;
};

inline constexpr Cor CorOpcaoNormal{166, 202, 240};    // sky blue
inline constexpr Cor CorOpcaoEscolhida{255, 255, 0};   // yellow
inline constexpr Cor CorVeredictoCerto{0, 128, 0};     // green
inline constexpr Cor CorVeredictoErrado{255, 0, 0};    // red
inline constexpr Cor CorTextoVeredicto{255, 255, 255}; // white
inline constexpr Cor CorMoldura{192, 220, 192};        // money green, the flag frame

} // namespace mv
