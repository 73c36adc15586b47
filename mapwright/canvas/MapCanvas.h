#pragma once

#include "HeightControl.h"
#include "MapPosition.h"
#include "MapRaster.h"

namespace mapwright {

// The map canvas's own state beside the shared map position: the pointer's
// pixel, the picture with its marks and the height control.
struct MapCanvas {
    explicit MapCanvas(MapPosition& position) : height(position) {}

    PixelPosition pixel;
    MapRaster picture;
    HeightControl height;
};

} // namespace mapwright
