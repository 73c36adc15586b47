/*
 * Keeps the visible picture equal to the background with the marks painted over it, those beneath
 * first. An ordinary mark is painted straight onto the picture. A mark beneath needs two layers,
 * underlay_ and cover_, which are built on demand from the mark list and dropped when a new
 * picture or a repaint makes them stale. While replaced pictures are being kept, setPicture saves
 * the old background and marks for undo.
 */
#include "canvas/MapCanvas.h"

#include <algorithm>
#include <utility>

namespace mapwright {

void MapCanvas::setPicture(MapRaster raster) {
    // Only the first replacement is saved, so a step that sets two pictures still goes back to
    // what was there before both. The marks must be copied here, before they are cleared below.
    if (keepReplaced_ && !replaced_)
        replaced_ = Replaced{std::move(background), marks.marks()};
    background = raster;
    picture = std::move(raster);
    marks.clear();
    layersValid_ = false;
}

void MapCanvas::keepReplaced(bool keep) {
    keepReplaced_ = keep;
    // Dropped for either value, so a new recording never starts with an earlier one's leftovers.
    replaced_.reset();
}

std::optional<MapCanvas::Replaced> MapCanvas::takeReplaced() {
    std::optional<Replaced> taken = std::move(replaced_);
    // Moving from an optional leaves it engaged with a moved-from value; without the reset,
    // setPicture would take that for a saved picture.
    replaced_.reset();
    return taken;
}

void MapCanvas::exchange(const MapRaster& newBackground, const std::vector<Mark>& dropped,
                         const std::vector<Mark>& restored) {
    marks.remove(dropped);
    marks.restore(restored);
    // Copied, because the step keeps its rasters for the next undo or redo.
    background = newBackground;
    redraw();
}

void MapCanvas::addMark(PixelPosition centre, int radius, ColourInt colour, bool beneath) {
    marks.add(centre, radius, colour, beneath);
    if (!beneath) {
        paintDisc(picture, centre, radius, colour);
        // Without valid layers nothing is lost: the mark is already in the list, from which
        // buildLayers paints it later.
        if (layersValid_)
            paintDisc(cover_, centre, radius, 0);
        return;
    }
    if (!layersValid_)
        buildLayers();
    paintDisc(underlay_, centre, radius, colour);
    PixelRect area = discBounds(centre, radius);
    area = {std::max<std::int64_t>(area.left, 0), std::max<std::int64_t>(area.top, 0),
            std::min<std::int64_t>(area.right, picture.width()), std::min<std::int64_t>(area.bottom, picture.height())};
    for (std::int64_t y = area.top; y < area.bottom; ++y)
        for (std::int64_t x = area.left; x < area.right; ++x) {
            const auto px = static_cast<int>(x), py = static_cast<int>(y);
            // The underlay shows only where cover_ reads 0; elsewhere the picture keeps the mark
            // on top.
            if (cover_.pixel(px, py) == 0)
                picture.setPixel(px, py, underlay_.pixel(px, py));
        }
}

void MapCanvas::buildLayers() {
    underlay_ = background;
    cover_ = MapRaster(picture.width(), picture.height(), 0);
    // Both layers must have the picture's size, because addMark reads them at picture coordinates.
    // A background of another size is left out.
    if (background.width() != picture.width() || background.height() != picture.height())
        underlay_ = MapRaster(picture.width(), picture.height(), 0);
    for (const Mark& mark : marks.marks()) {
        if (mark.beneath)
            paintDisc(underlay_, mark.centre, mark.radius, mark.colour);
        else
            paintDisc(cover_, mark.centre, mark.radius, 0);
    }
    layersValid_ = true;
}

void MapCanvas::paintAll(PixelRect area) {
    // The marks beneath first, then the others, each kind in painting order.
    for (const bool beneath : {true, false})
        for (const Mark& mark : marks.marks()) {
            if (static_cast<bool>(mark.beneath) != beneath)
                continue;
            const PixelRect bounds = discBounds(mark.centre, mark.radius);
            // Right and bottom are exclusive, so a disc whose bounds end at 10 does not touch an
            // area that starts at 10.
            if (bounds.right > area.left && bounds.left < area.right && bounds.bottom > area.top &&
                bounds.top < area.bottom)
                paintDisc(picture, mark.centre, mark.radius, mark.colour, area);
        }
    // The mark list may have changed before this repaint, so the layers are rebuilt at the next
    // mark beneath.
    layersValid_ = false;
}

void MapCanvas::redrawAround(const std::vector<Mark>& changed) {
    if (changed.empty())
        return;
    // The row copy below uses one offset for both rasters, which only works when their sizes
    // match.
    if (background.width() != picture.width() || background.height() != picture.height())
        return redraw();
    // One box around all changed marks: spans 10 to 20 and 50 to 60 give 10 to 60.
    PixelRect area = discBounds(changed.front().centre, changed.front().radius);
    for (const Mark& mark : changed) {
        const PixelRect bounds = discBounds(mark.centre, mark.radius);
        area = {std::min(area.left, bounds.left), std::min(area.top, bounds.top),
                std::max(area.right, bounds.right), std::max(area.bottom, bounds.bottom)};
    }
    area = {std::max<std::int64_t>(area.left, 0), std::max<std::int64_t>(area.top, 0),
            std::min<std::int64_t>(area.right, picture.width()),
            std::min<std::int64_t>(area.bottom, picture.height())};
    // Marks wholly outside the picture leave nothing after clipping, and a negative width would
    // wrap in the cast to size_t.
    if (area.empty())
        return;
    const auto width = static_cast<std::size_t>(area.right - area.left);
    for (std::int64_t y = area.top; y < area.bottom; ++y) {
        // Rows lie one after another: in a picture 100 wide, y 3 and left 20 start at 320.
        const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                               static_cast<std::size_t>(area.left);
        std::copy_n(std::as_const(background).data() + at, width, picture.data() + at);
    }
    // The copy also wiped unchanged marks in the area, so all marks that reach into it are painted
    // again.
    paintAll(area);
}

void MapCanvas::redraw() {
    picture = background;
    paintAll({0, 0, picture.width(), picture.height()});
}

void paintMark(MapCanvas& canvas, PixelPosition pixel, MarkStyle& style, bool autoColourTicked, bool beneath) {
    // The automatic colour overwrites markColour in the caller's style, so it stays in use after
    // the box is unticked.
    if (autoColourTicked)
        style.markColour = style.autoColour;
    canvas.addMark(pixel, style.markRadius, style.markColour, beneath);
}

} // namespace mapwright
