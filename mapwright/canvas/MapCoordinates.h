#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MarkStyle.h"

#include <cstdint>
#include <string>

namespace mapwright {

// The map picture spans -levelSize to +levelSize across 600 pixels: one pixel
// is levelSize / 300 level units, the middle pixel is 0. In x10 mode the
// result is ten times larger. The arithmetic is 64-bit, so no level size
// overflows; a result beyond the 32-bit range (x10 with a huge level size, or
// a pointer dragged far outside the picture) stops at the range's end.
std::int32_t levelCoordinate(std::int32_t pixel, std::int32_t extent, std::int32_t levelSize, bool x10);

// The height for a slider position: the top of the slider (its minimum) is the
// highest level, so Z is the negated position (times 10 in x10 mode).
std::int32_t heightFromSlider(std::int64_t position, bool x10);

// Clamps a 64-bit intermediate into the 32-bit range of the map position.
std::int32_t saturate32(std::int64_t value);

// "X: 1   Y: 2   Z: 3" for status panel 0.
std::string positionText(const MapPosition& position);
// LabelPosition's text after a height change: three blanks after "X:".
std::string positionLabelText(const MapPosition& position);
// "X: 450   Y: 120" for status panel 2.
std::string pixelText(const PixelPosition& pixel);
// "Brush size: 20 px" for status panel 3: the mark's diameter.
std::string brushSizeText(int markRadius);
// "Color: 255" for status panel 1.
std::string colourText(ColourInt colour);

} // namespace mapwright
