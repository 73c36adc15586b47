#include "canvas/MapRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace mapwright {

MapRaster::MapRaster(int width, int height, Pixel fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(std::make_shared<std::vector<Pixel>>(static_cast<std::size_t>(width_) * height_, fill)) {}

namespace {

// Beyond this a disc covers any picture we show; capping keeps the squares
// below within 64 bits.
constexpr std::int64_t kLargestRadius = std::int64_t{1} << 24;

struct Span {
    std::int64_t first;
    std::int64_t last;
};

// The pixels of row y inside the disc: those whose centres lie within the
// circle of radius r around the pixel corner (cx, cy). Doubled coordinates keep
// it in integers: (2x + 1 - 2cx)^2 + (2y + 1 - 2cy)^2 <= 4r^2.
std::optional<Span> rowSpan(std::int64_t cx, std::int64_t cy, std::int64_t r, std::int64_t y) {
    const std::int64_t dy = 2 * y + 1 - 2 * cy;
    const std::int64_t room = 4 * r * r - dy * dy;
    if (room < 1)
        return std::nullopt;
    auto m = static_cast<std::int64_t>(std::sqrt(static_cast<double>(room)));
    while (m * m > room)
        --m;
    while ((m + 1) * (m + 1) <= room)
        ++m;
    if (m % 2 == 0)
        --m; // 2x + 1 - 2cx is odd
    // t = 2x + 1 - 2cx runs over the odd numbers -m .. m.
    return Span{cx + (-m - 1) / 2, cx + (m - 1) / 2};
}

// Discs up to this radius keep their shape from one painting to the next.
constexpr std::int64_t kShapedRadius = 1024;

// The row spans of a disc of radius r around (0, 0), for the rows from one
// above it to one below it; a disc elsewhere has the same spans moved along.
const std::vector<std::optional<Span>>& discShape(std::int64_t r) {
    thread_local std::int64_t shapedRadius = -1;
    thread_local std::vector<std::optional<Span>> shape;
    if (r != shapedRadius) {
        shape.clear();
        for (std::int64_t y = -r - 1; y <= r; ++y)
            shape.push_back(rowSpan(0, 0, r, y));
        shapedRadius = r;
    }
    return shape;
}

} // namespace

void paintDisc(MapRaster& raster, PixelPosition centre, int radius, ColourInt fill) {
    paintDisc(raster, centre, radius, fill, PixelRect{0, 0, raster.width(), raster.height()});
}

PixelRect discBounds(PixelPosition centre, int radius) {
    const std::int64_t r = std::min<std::int64_t>(std::abs(std::int64_t{radius}), kLargestRadius);
    return {centre.x - r, centre.y - r, centre.x + r, centre.y + r};
}

void paintDisc(MapRaster& raster, PixelPosition centre, int radius, ColourInt fill, PixelRect clip) {
    // A negative radius spans the same square with its corners swapped.
    const std::int64_t r = std::min<std::int64_t>(std::abs(std::int64_t{radius}), kLargestRadius);
    if (r < 1)
        return;
    clip.left = std::max<std::int64_t>(clip.left, 0);
    clip.top = std::max<std::int64_t>(clip.top, 0);
    clip.right = std::min<std::int64_t>(clip.right, raster.width());
    clip.bottom = std::min<std::int64_t>(clip.bottom, raster.height());
    const std::int64_t cx = centre.x, cy = centre.y;
    const Pixel inside = pixelFromColour(fill), outline = pixelFromColour(0);
    const std::int64_t top = std::max<std::int64_t>(cy - r, clip.top);
    const std::int64_t bottom = std::min<std::int64_t>(cy + r - 1, clip.bottom - 1);
    // The spans of small discs are worked out once per radius; a large one's
    // rows each once, as the row below one row and above the next.
    const std::vector<std::optional<Span>>* shape = r <= kShapedRadius ? &discShape(r) : nullptr;
    const auto spanAt = [&](std::int64_t y) -> std::optional<Span> {
        if (!shape)
            return rowSpan(cx, cy, r, y);
        const std::int64_t row = y - cy + r + 1;
        if (row < 0 || row >= static_cast<std::int64_t>(shape->size()) || !(*shape)[row])
            return std::nullopt;
        const Span& relative = *(*shape)[row];
        return Span{cx + relative.first, cx + relative.last};
    };
    std::optional<Span> above = spanAt(top - 1);
    std::optional<Span> span = spanAt(top);
    std::optional<Span> below;
    for (std::int64_t y = top; y <= bottom; ++y, above = span, span = std::exchange(below, std::nullopt)) {
        below = spanAt(y + 1);
        if (!span)
            continue;
        const std::int64_t left = std::max<std::int64_t>(span->first, clip.left);
        const std::int64_t right = std::min<std::int64_t>(span->last, clip.right - 1);
        for (std::int64_t x = left; x <= right; ++x) {
            // A pixel with a neighbour outside the disc belongs to the outline.
            const bool edge = x == span->first || x == span->last || !above || x < above->first ||
                              x > above->last || !below || x < below->first || x > below->last;
            raster.setPixel(static_cast<int>(x), static_cast<int>(y), edge ? outline : inside);
        }
    }
}

void paintMark(MapRaster& raster, PixelPosition pixel, MarkStyle& style, bool autoColourTicked) {
    if (autoColourTicked)
        style.markColour = style.autoColour;
    paintDisc(raster, pixel, style.markRadius, style.markColour);
}

} // namespace mapwright
