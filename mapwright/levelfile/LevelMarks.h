#pragma once

#include "canvas/MapCanvas.h"
#include "canvas/MarkStyle.h"
#include "levelfile/SandboxRun.h"

#include <cstdint>
#include <vector>

namespace mapwright {

// The selection whose automatic mark colour and radius an object's kind takes.
MarkSelection markSelectionOf(PlacedObject::Kind kind);

// Paints a mark for every object an opened level placed, at its map position
// (600 pixels span minus to plus the level size, as for placements), with the
// automatic colour and radius of its kind, into the canvas's picture and mark
// list. Objects off the picture are clipped.
void paintLevelMarks(MapCanvas& canvas, const std::vector<PlacedObject>& objects, std::int32_t levelSize);

// The picture pixel of a map position across or down, for a 600-pixel picture.
int pixelOf(double units, std::int32_t levelSize);

} // namespace mapwright
