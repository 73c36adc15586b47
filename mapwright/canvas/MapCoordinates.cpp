/*
 * Converts pointer pixels and slider positions to level units, and formats the window's texts.
 * Both conversions compute in 64 bits and narrow through saturate32 last.
 */
#include "canvas/MapCoordinates.h"

#include <limits>

namespace mapwright {

std::int32_t saturate32(std::int64_t value) {
    constexpr std::int64_t low = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value < low ? low : value > high ? high : value);
}

std::int32_t levelCoordinate(std::int32_t pixel, std::int32_t extent, std::int32_t levelSize, bool x10) {
    const std::int64_t offset = std::int64_t{pixel} - extent / 2;
    // With extent 600 and level size 50000, pixel 301 gives 50000 / 300 = 166 and pixel 299 gives
    // -166. Multiplying by ten afterwards yields 1660, not 1666.
    std::int64_t units = offset * levelSize / 300; // product first, truncating division
    if (x10)
        units *= 10;
    return saturate32(units);
}

// Negating in 64 bits keeps the lowest 32-bit position valid: it becomes 2147483648 and saturates
// to 2147483647.
std::int32_t heightFromSlider(std::int64_t position, bool x10) { return saturate32(-position * (x10 ? 10 : 1)); }

std::string positionText(const MapPosition& p) {
    return "X: " + std::to_string(p.x) + "   Y: " + std::to_string(p.y) + "   Z: " + std::to_string(p.z);
}

std::string positionLabelText(const MapPosition& p) {
    return "X:   " + std::to_string(p.x) + "   Y: " + std::to_string(p.y) + "   Z: " + std::to_string(p.z);
}

std::string pixelText(const PixelPosition& pixel) {
    return "X: " + std::to_string(pixel.x) + "   Y: " + std::to_string(pixel.y);
}

std::string brushSizeText(int markRadius) {
    return "Brush size: " + std::to_string(std::int64_t{markRadius} * 2) + " px";
}

std::string colourText(ColourInt colour) { return "Color: " + std::to_string(colour); }

} // namespace mapwright
