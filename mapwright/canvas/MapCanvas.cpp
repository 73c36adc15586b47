#include "MapCanvas.h"

namespace mapwright {

void MapCanvas::setPicture(MapRaster raster) {
    background = raster;
    picture = std::move(raster);
    marks.clear();
}

void MapCanvas::addMark(PixelPosition centre, int radius, ColourInt colour) {
    marks.add(centre, radius, colour);
    paintDisc(picture, centre, radius, colour);
}

void MapCanvas::redraw() {
    picture = background;
    for (const Mark& mark : marks.marks())
        paintDisc(picture, mark.centre, mark.radius, mark.colour);
}

void paintMark(MapCanvas& canvas, PixelPosition pixel, MarkStyle& style, bool autoColourTicked) {
    if (autoColourTicked)
        style.markColour = style.autoColour;
    canvas.addMark(pixel, style.markRadius, style.markColour);
}

} // namespace mapwright
