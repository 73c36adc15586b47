#pragma once

#include <cstdint>

namespace mapwright {

// A colour integer as the map generator stores it: blue in bits 16 to 23,
// green in bits 8 to 15, red in bits 0 to 7 (0xFF0000 is pure blue).
using ColourInt = std::uint32_t;

constexpr ColourInt colourInt(int red, int green, int blue) {
    return static_cast<ColourInt>((blue & 0xFF) << 16 | (green & 0xFF) << 8 | (red & 0xFF));
}
constexpr int redOf(ColourInt c) { return static_cast<int>(c & 0xFF); }
constexpr int greenOf(ColourInt c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blueOf(ColourInt c) { return static_cast<int>((c >> 16) & 0xFF); }

// The selections that set the automatic mark style, each with its colour and
// radius rule.
enum class MarkSelection {
    StartLocation,    // blue, 2500000 div level size
    ObjectTemplate,   // gray, radius unchanged
    SquadronType,     // silver, 500000 div level size
    NebulaType,       // teal, local size x 200 div level size
    LocalSize,        // colour unchanged, local size x 200 div level size
    RingRadio,        // yellow, 500000 div level size
    PebbleRadio,      // white, 2
    DustCloud,        // silver, dust size x 150 div level size
    AsteroidRadio,    // olive, 4
    Star,             // white, 2
};

// Colour and size of the marks painted on the map.
struct MarkStyle {
    ColourInt markColour = 0;
    ColourInt autoColour = 0;
    int markRadius = 10;
    int autoRadius = 10;

    // Sets the automatic colour and radius for a selection. `size` is the local
    // size or the dust size where the rule uses one. The level size is at least
    // 1 (the option store refuses anything smaller).
    void selectAutomatic(MarkSelection selection, std::int32_t levelSize, std::int32_t size = 0);

    // A colour picked in the colour grid becomes the mark colour. (The window
    // then unticks "Auto Color", whose handler gives the same result.)
    void pickColour(ColourInt colour) { markColour = colour; }
    // "Auto Color" clicked: ticked takes the automatic colour, unticked the
    // colour grid's foreground colour.
    void autoColourClicked(bool ticked, ColourInt gridForeground) {
        markColour = ticked ? autoColour : gridForeground;
    }
    // The size slider sets the mark radius directly ("Auto size" is unticked by
    // the window).
    void sizeSliderMoved(int position) { markRadius = position; }
};

} // namespace mapwright
