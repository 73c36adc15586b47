#pragma once

#include "canvas/MapRaster.h"

namespace mapwright {

// The map picture shown at start, 600 x 600: an angle guide on a dark ground
// with a compass ring marked every 20 degrees (0 at the top, clockwise), an
// inner ring with 45-degree ticks, crosshair axes through the centre and small
// ship silhouettes for the default camera view and the rotation axes.
MapRaster axisPicture();

} // namespace mapwright
