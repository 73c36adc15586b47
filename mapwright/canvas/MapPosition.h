#pragma once

#include <cstdint>

namespace mapwright {

// Where the next object goes, in level units: X to the right on the map, Y down
// the map, Z the height (positive upward). Game statements write it {X, Z, Y}.
struct MapPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    bool operator==(const MapPosition&) const = default;
};

// The pointer's place on the map picture in picture pixels, origin top left.
struct PixelPosition {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const PixelPosition&) const = default;
};

} // namespace mapwright
