#pragma once

#include "canvas/MarkStyle.h"

#include <array>

namespace mapwright {

// The 16 colours of the colour grid, in grid order: black, maroon, green,
// olive, navy, purple, teal, silver, gray, red, lime, yellow, blue, fuchsia,
// aqua, white.
constexpr std::array<ColourInt, 16> kStandardColours = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

} // namespace mapwright
