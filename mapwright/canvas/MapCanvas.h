#pragma once

#include "HeightControl.h"
#include "MapPosition.h"
#include "MapRaster.h"
#include "MarkList.h"

namespace mapwright {

// The map canvas's own state beside the shared map position: the pointer's
// pixel, the picture with its marks and the height control. The picture is
// its background with the marks painted over it in order.
struct MapCanvas {
    explicit MapCanvas(MapPosition& position) : height(position) {}

    // A new picture (the axis picture, or one loaded from a file) becomes the
    // background; the marks painted so far go.
    void setPicture(MapRaster raster);
    // Paints a mark onto the picture and keeps it in the mark list.
    void addMark(PixelPosition centre, int radius, ColourInt colour);
    // Paints the picture afresh from its background and the mark list.
    void redraw();
    // The same, only where the given marks lie: after they were taken out of
    // the list or put back into it.
    void redrawAround(const std::vector<Mark>& changed);

    PixelPosition pixel;
    MapRaster picture;
    MapRaster background;
    MarkList marks;
    HeightControl height;
};

// Paints a mark at the pixel with the mark style into the canvas's picture and
// mark list: with "Auto Color" ticked the mark colour first takes the
// automatic colour.
void paintMark(MapCanvas& canvas, PixelPosition pixel, MarkStyle& style, bool autoColourTicked);

} // namespace mapwright
