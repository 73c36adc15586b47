#pragma once

#include "canvas/MapPosition.h"

#include <cstdint>

namespace mapwright {

// A point on the map picture or the map control, in pixels; fractions lie
// between pixels once the view is zoomed.
struct ViewPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ViewPoint&) const = default;
};

// How the map picture is shown in its control: zoomed 1x to 32x and panned.
// The control shows the picture's square from `origin` on, `extent / zoom`
// picture pixels wide, so at 1x control and picture pixels are the same and
// every mapping below is the plain picture mapping. The view never shows
// anything beyond the picture's edges.
class MapView {
public:
    static constexpr double kMinZoom = 1.0;
    static constexpr double kMaxZoom = 32.0;

    explicit MapView(int extent = 600) : extent_(extent) {}

    double zoom() const { return zoom_; }
    ViewPoint origin() const { return origin_; }
    int extent() const { return extent_; }

    // The picture point under a control point, and back.
    ViewPoint toPicture(ViewPoint control) const;
    ViewPoint toControl(ViewPoint picture) const;

    // A new zoom (held within 1x..32x) keeping the picture point under
    // `control` where it is.
    void zoomAbout(ViewPoint control, double zoom);
    // Moves the picture with the pointer by a control distance.
    void panBy(double dx, double dy);
    // Back to 1x, the whole picture.
    void reset();

    // The level position a click at a control point places at, X and Y, as
    // the picture mapping computes it (the product first, truncated toward
    // zero, times 10 in x10 mode), from the exact picture point under it.
    // At 1x on a whole pixel it is the picture mapping itself.
    MapPosition levelAt(ViewPoint control, std::int32_t levelSize, bool x10) const;
    // The picture point of a level position across or down.
    ViewPoint pictureOf(double x, double y, std::int32_t levelSize, bool x10) const;
    // The control point of a level position across or down.
    ViewPoint controlOf(double x, double y, std::int32_t levelSize, bool x10) const {
        return toControl(pictureOf(x, y, levelSize, x10));
    }
    // Level units one control pixel spans.
    double unitsPerControlPixel(std::int32_t levelSize, bool x10) const;

private:
    void keepInside();

    int extent_;
    double zoom_ = 1.0;
    ViewPoint origin_;
};

// The picture pixel a control point lies on.
PixelPosition pictureIndex(const MapView& view, ViewPoint control);

// One level coordinate of an exact picture coordinate: the picture mapping
// for a fraction of a pixel.
std::int32_t levelCoordinateOf(double picture, std::int32_t extent, std::int32_t levelSize, bool x10);

} // namespace mapwright
