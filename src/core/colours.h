// SPDX-FileCopyrightText: 2026 Morvik
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace mv {

struct Colour {
    int r = 0;
    int g = 0;
    int b = 0;
    friend constexpr bool operator==(const Colour &, const Colour &) = default;
};

inline constexpr Colour OptionNormalColour{166, 202, 240}; // sky blue
inline constexpr Colour OptionChosenColour{255, 255, 0};   // yellow
inline constexpr Colour VerdictRightColour{0, 128, 0};     // green
inline constexpr Colour VerdictWrongColour{255, 0, 0};     // red
inline constexpr Colour VerdictTextColour{255, 255, 255};  // white
inline constexpr Colour FlagFrameColour{192, 220, 192};    // money green, the flag frame

} // namespace mv
