#pragma once

#include "canvas/MapRaster.h"

#include <string>

namespace mapwright {

// The map picture's files in the scripts folder, Windows bitmaps.

// Replaces the raster by the picture in `path` when that file exists; returns
// false and leaves the raster when it does not. A file that cannot be read
// throws platform::Error with the toolkit's message, the raster unchanged.
bool loadPicture(const std::string& path, MapRaster& raster);

// Writes the raster, marks included, to `path`, replacing an older file;
// throws platform::Error with the toolkit's message when it cannot.
void savePicture(const MapRaster& raster, const std::string& path);

} // namespace mapwright
