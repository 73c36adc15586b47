#pragma once

#include "canvas/MarkStyle.h"
#include "levelfile/LuaSandbox.h"

#include <QImage>
#include <QPoint>

#include <vector>

namespace mapwright {

// The glyphs of the level's objects set straight into the map's overlay
// image: a hundred thousand glyphs through QPainter take several frames, set
// as pixels they take a few milliseconds. Each kind has its glyph with a dark
// rim around it; a picked object gets a frame; an object with a size gets a
// dotted ring of its radius. Pixels off the image are left out.
class ObjectGlyphs {
public:
    // Half a glyph, in pixels.
    static constexpr int kHalf = 4;

    explicit ObjectGlyphs(QImage& image)
        : bits_(reinterpret_cast<QRgb*>(image.bits())), width_(image.width()), height_(image.height()),
          stride_(static_cast<int>(image.bytesPerLine() / 4)) {}

    // A kind's glyph on the pixel x, y; its rim first, when asked for, so it
    // shows on a mark of its own colour.
    void glyph(PlacedObject::Kind kind, int x, int y, QRgb colour, bool rim);
    // The frame around a picked object's glyph.
    void frame(int x, int y, QRgb colour);
    // A dotted circle, only its part on the image.
    void ring(double cx, double cy, double radius, QRgb colour);

    // A glyph as the pixels it sets around its pixel.
    using Sprite = std::vector<QPoint>;

private:
    void set(int x, int y, QRgb colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            bits_[y * stride_ + x] = colour;
    }
    void sprite(const Sprite& points, int x, int y, QRgb colour);

    QRgb* bits_;
    int width_;
    int height_;
    int stride_;
};

// The colour of an object kind's glyph: its automatic mark colour.
ColourInt glyphColour(PlacedObject::Kind kind);

} // namespace mapwright
