#include "MapCanvas.h"

#include <algorithm>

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

void MapCanvas::redrawAround(const std::vector<Mark>& changed) {
    if (changed.empty())
        return;
    if (background.width() != picture.width() || background.height() != picture.height())
        return redraw();
    PixelRect area = discBounds(changed.front().centre, changed.front().radius);
    for (const Mark& mark : changed) {
        const PixelRect bounds = discBounds(mark.centre, mark.radius);
        area = {std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)};
    }
    area = {std::max<std::int64_t>(area.left, 0), std::max<std::int64_t>(area.top, 0),
            std::min<std::int64_t>(area.right, picture.width()),
            std::min<std::int64_t>(area.bottom, picture.height())};
    if (area.empty())
        return;
    const auto width = static_cast<std::size_t>(area.right - area.left);
    for (std::int64_t y = area.top; y < area.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                               static_cast<std::size_t>(area.left);
        std::copy_n(background.data() + at, width, picture.data() + at);
    }
    for (const Mark& mark : marks.marks()) {
        const PixelRect bounds = discBounds(mark.centre, mark.radius);
        if (bounds.right > area.left && bounds.left < area.right && bounds.bottom > area.top &&
            bounds.top < area.bottom)
            paintDisc(picture, mark.centre, mark.radius, mark.colour, area);
    }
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
