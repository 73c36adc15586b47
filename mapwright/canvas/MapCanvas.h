#pragma once

#include "HeightControl.h"
#include "MapPosition.h"
#include "MapRaster.h"

#include <cstdint>

namespace mapwright {

// The map canvas's own state beside the shared map position: the level size
// the map is scaled to, the pointer's pixel, the picture with its marks and
// the height control.
struct MapCanvas {
    explicit MapCanvas(MapPosition& position) : height(position) {}

    std::int32_t levelSize = 50000;
    PixelPosition pixel;
    MapRaster picture;
    HeightControl height;
};

} // namespace mapwright
