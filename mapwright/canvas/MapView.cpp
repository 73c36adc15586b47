/*
 * Maps control pixels to picture pixels and level units through a shared zoom and origin, the
 * picture point at the control's top left. Zooming and panning ignore non-finite input and finish
 * in keepInside, so the view stays on the picture.
 */
#include "canvas/MapView.h"

#include "canvas/MapCoordinates.h"

#include <algorithm>
#include <cmath>

namespace mapwright {

ViewPoint MapView::toPicture(ViewPoint control) const {
    return {origin_.x + control.x / zoom_, origin_.y + control.y / zoom_};
}

ViewPoint MapView::toControl(ViewPoint picture) const {
    return {(picture.x - origin_.x) * zoom_, (picture.y - origin_.y) * zoom_};
}

void MapView::zoomAbout(ViewPoint control, double zoom) {
    if (!std::isfinite(zoom))
        return;
    // Read before zoom_ changes, so this point stays under the pointer: from origin 0, zooming 1
    // to 2 at control 100 gives origin 100 - 50 = 50. Clamping at an edge may still shift it.
    const ViewPoint fixed = toPicture(control);
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    origin_ = {fixed.x - control.x / zoom_, fixed.y - control.y / zoom_};
    keepInside();
}

void MapView::panBy(double dx, double dy) {
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    origin_.x -= dx / zoom_;
    origin_.y -= dy / zoom_;
    keepInside();
}

void MapView::reset() {
    zoom_ = 1.0;
    origin_ = {};
}

void MapView::keepInside() {
    // Extent 600 at zoom 2 shows 300 pixels, so the origin may reach 300. std::clamp needs this
    // non-negative, hence a zoom of at least 1.
    const double most = extent_ - extent_ / zoom_;
    origin_.x = std::clamp(origin_.x, 0.0, most);
    origin_.y = std::clamp(origin_.y, 0.0, most);
}

std::int32_t levelCoordinateOf(double picture, std::int32_t extent, std::int32_t levelSize, bool x10) {
    if (!std::isfinite(picture))
        return 0;
    // Exact in doubles: the product of a whole offset and a 32-bit size stays
    // far below 2^53, and a fraction of a pixel only adds digits after it.
    const double offset = picture - extent / 2;
    // Truncating before the tenfold step matches levelCoordinate at whole pixels.
    double units = std::trunc(offset * levelSize / 300);
    if (x10)
        units *= 10;
    // Casting a double beyond the 64-bit range is undefined, so it is bounded first.
    return saturate32(static_cast<std::int64_t>(std::clamp(units, -1e15, 1e15)));
}

MapPosition MapView::levelAt(ViewPoint control, std::int32_t levelSize, bool x10) const {
    const ViewPoint at = toPicture(control);
    return {levelCoordinateOf(at.x, extent_, levelSize, x10), levelCoordinateOf(at.y, extent_, levelSize, x10), 0};
}

ViewPoint MapView::pictureOf(double x, double y, std::int32_t levelSize, bool x10) const {
    const double scale = levelSize == 0 ? 0 : 300.0 / levelSize / (x10 ? 10 : 1);
    return {extent_ / 2 + x * scale, extent_ / 2 + y * scale};
}

PixelPosition pictureIndex(const MapView& view, ViewPoint control) {
    const ViewPoint at = view.toPicture(control);
    // Floor sends -0.5 to -1, outside the picture, where a plain cast would give 0.
    const auto index = [](double v) {
        return static_cast<std::int32_t>(std::clamp(std::floor(v), -1e9, 1e9));
    };
    return {index(at.x), index(at.y)};
}

double MapView::unitsPerControlPixel(std::int32_t levelSize, bool x10) const {
    return std::abs(double(levelSize)) / 300 * (x10 ? 10 : 1) / zoom_;
}

} // namespace mapwright
