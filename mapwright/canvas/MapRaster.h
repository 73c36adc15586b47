#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MarkStyle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mapwright {

// A pixel of the map picture: 0xFFRRGGBB, the layout of a 32-bit RGB bitmap,
// so the window shows the raster without copying it.
using Pixel = std::uint32_t;

constexpr Pixel pixelFromColour(ColourInt colour) {
    return 0xFF000000u | static_cast<Pixel>(redOf(colour)) << 16 | static_cast<Pixel>(greenOf(colour)) << 8 |
           static_cast<Pixel>(blueOf(colour));
}

// The map picture's bitmap: marks are painted into it and stay there until a
// picture is loaded over it. Copies share their pixels until one of them is
// painted on, so the picture and the background it starts from are one
// bitmap in memory until the first mark.
class MapRaster {
public:
    MapRaster() = default;
    MapRaster(int width, int height, Pixel fill = 0xFF000000u);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel pixel(int x, int y) const { return (*pixels_)[index(x, y)]; }
    void setPixel(int x, int y, Pixel value) {
        detach();
        (*pixels_)[index(x, y)] = value;
    }
    bool contains(std::int64_t x, std::int64_t y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // The pixels, row by row, to write: this raster's own from now on.
    Pixel* data() {
        detach();
        return pixels_ ? pixels_->data() : nullptr;
    }
    const Pixel* data() const { return pixels_ ? pixels_->data() : nullptr; }

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    void detach() {
        if (pixels_ && pixels_.use_count() > 1)
            pixels_ = std::make_shared<std::vector<Pixel>>(*pixels_);
    }

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<std::vector<Pixel>> pixels_;
};

// Paints a filled disc inside the square from (centre - radius) to
// (centre + radius), right and bottom edges excluded, so it is 2 x radius
// pixels across: the fill colour inside a black outline 1 px wide. Parts
// outside the raster are clipped; a radius of 0 paints nothing, a negative
// radius the disc of its absolute value.
void paintDisc(MapRaster& raster, PixelPosition centre, int radius, ColourInt fill);

// A rectangle of the raster, right and bottom edges excluded.
struct PixelRect {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;

    bool empty() const { return left >= right || top >= bottom; }
};

// The same disc, painted only where it falls inside `clip`.
void paintDisc(MapRaster& raster, PixelPosition centre, int radius, ColourInt fill, PixelRect clip);

// The square a disc of this radius may touch.
PixelRect discBounds(PixelPosition centre, int radius);

// Paints a mark at the pixel position with the mark style: with "Auto Color"
// ticked the mark colour first takes the automatic colour.
void paintMark(MapRaster& raster, PixelPosition pixel, MarkStyle& style, bool autoColourTicked);

} // namespace mapwright
