#pragma once

#include "canvas/HeightControl.h"
#include "canvas/MapPosition.h"
#include "canvas/MapRaster.h"
#include "canvas/MarkList.h"

#include <optional>
#include <vector>

namespace mapwright {

// The map canvas's own state beside the shared map position: the pointer's
// pixel, the picture with its marks and the height control. The picture is
// its background with the marks painted over it in order.
struct MapCanvas {
    explicit MapCanvas(MapPosition& position) : height(position) {}

    // A new picture (the axis picture, or one loaded from a file) becomes the
    // background; the marks painted so far go.
    void setPicture(MapRaster raster);
    // Paints a mark onto the picture and keeps it in the mark list. A mark
    // `beneath` goes under every other mark, whenever either was painted.
    void addMark(PixelPosition centre, int radius, ColourInt colour, bool beneath = false);
    // Paints the picture afresh from its background and the mark list.
    void redraw();
    // The same, only where the given marks lie: after they were taken out of
    // the list or put back into it.
    void redrawAround(const std::vector<Mark>& changed);

    // What a new picture replaced: its background and its marks.
    struct Replaced {
        MapRaster background;
        std::vector<Mark> marks;
    };
    // While a step records, the first picture replaced within it is kept, so
    // the step can bring back the marks it dropped.
    void keepReplaced(bool keep);
    std::optional<Replaced> takeReplaced();
    // Puts a background and its marks back in place of `dropped` (the marks
    // that go); marks painted since stay.
    void exchange(const MapRaster& newBackground, const std::vector<Mark>& dropped,
                  const std::vector<Mark>& restored);

    PixelPosition pixel;
    MapRaster picture;
    MapRaster background;
    MarkList marks;
    HeightControl height;

private:
    void paintAll(PixelRect area);
    void buildLayers();

    // While valid: the background with the marks beneath painted over it, and
    // where the other marks cover the picture (non-zero pixels), so a mark
    // beneath is painted in a few pixels' time.
    bool layersValid_ = false;
    MapRaster underlay_;
    MapRaster cover_;
    bool keepReplaced_ = false;
    std::optional<Replaced> replaced_;
};

// Paints a mark at the pixel with the mark style into the canvas's picture and
// mark list: with "Auto Color" ticked the mark colour first takes the
// automatic colour.
void paintMark(MapCanvas& canvas, PixelPosition pixel, MarkStyle& style, bool autoColourTicked,
               bool beneath = false);

} // namespace mapwright
