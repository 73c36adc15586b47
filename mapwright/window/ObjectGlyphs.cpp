/*
 * Stamps small shapes and dotted circles as pixels into an image's memory. The shapes are lists of
 * points around a centre; those of the object kinds, with their rims, and the picking frame are
 * built on first use and kept, and sprite() then copies them to a place. Circles are worked out at
 * each call, as their radius varies.
 */
#include "window/ObjectGlyphs.h"

#include "levelfile/LevelMarks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace mapwright {

namespace {

using Kind = PlacedObject::Kind;
using Sprite = ObjectGlyphs::Sprite;
// FleetSlot must stay the last enumerator: a kind placed after it would index past the glyph
// table.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::FleetSlot) + 1;

// Bresenham's line, both ends included. dy is kept negative so that one error term serves both
// axes, and both tests use the error from before the step, which lets a step go diagonally. From
// (0, -4) to (4, 4), dx is 4, dy is -8 and the error starts at -4: the second pixel is (1, -3),
// the third (1, -2), and nine pixels are set in all.
void line(Sprite& sprite, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        sprite.push_back({x0, y0});
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void square(Sprite& sprite, int half, bool filled) {
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            if (filled || std::abs(x) == half || std::abs(y) == half)
                sprite.push_back({x, y});
}

// Points may repeat where lines meet, which does no harm as the same colour is set twice. The
// start point reaches furthest, g + 2 = 6 pixels from the centre. A kind without a case gets an
// empty sprite and so draws nothing.
Sprite spriteOf(Kind kind) {
    const int g = ObjectGlyphs::kHalf;
    Sprite sprite;
    switch (kind) {
    case Kind::StartPoint: // a plus in a box
        line(sprite, -g - 2, 0, g + 2, 0);
        line(sprite, 0, -g - 2, 0, g + 2);
        square(sprite, g, false);
        break;
    case Kind::Ring: // a cross
        line(sprite, -g, -g, g, g);
        line(sprite, -g, g, g, -g);
        break;
    case Kind::Pebble: // a dot
        square(sprite, 1, true);
        break;
    case Kind::Asteroid: // a square
        square(sprite, g - 1, true);
        break;
    case Kind::LocalSquadron:
    case Kind::Squadron: // a triangle
        line(sprite, 0, -g, g, g);
        line(sprite, g, g, -g, g);
        line(sprite, -g, g, 0, -g);
        break;
    case Kind::DustCloud:
    case Kind::Cloud:
    case Kind::LocalNebula:
    case Kind::Nebula: // a diamond
        line(sprite, 0, -g, g, 0);
        line(sprite, g, 0, 0, g);
        line(sprite, 0, g, -g, 0);
        line(sprite, -g, 0, 0, -g);
        break;
    case Kind::Template:
    case Kind::Salvage:
    case Kind::Sphere:
    case Kind::Camera:
    case Kind::FleetSlot: // an open square
        square(sprite, g - 1, false);
        break;
    }
    return sprite;
}

// A glyph and its dark rim: the pixels around it that are not its own.
struct Glyph {
    Sprite rim;
    Sprite sprite;
};

// The glyph's own pixels are gathered completely first, since a neighbour of one pixel may be
// another pixel of the glyph. The set keeps a rim pixel shared by several neighbours from being
// listed twice. The 3 by 3 dot, for example, gets a rim of 25 - 9 = 16 pixels.
Glyph glyphOf(Sprite sprite) {
    std::set<std::pair<int, int>> inside, rim;
    for (const QPoint& p : sprite)
        inside.insert({p.x(), p.y()});
    for (const QPoint& p : sprite)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!inside.count({p.x() + dx, p.y() + dy}))
                    rim.insert({p.x() + dx, p.y() + dy});
    Glyph glyph;
    for (const auto& [x, y] : rim)
        glyph.rim.push_back({x, y});
    glyph.sprite = std::move(sprite);
    return glyph;
}

const std::array<Glyph, kKinds>& glyphs() {
    static const std::array<Glyph, kKinds> all = [] {
        std::array<Glyph, kKinds> made;
        for (std::size_t k = 0; k < kKinds; ++k)
            made[k] = glyphOf(spriteOf(static_cast<Kind>(k)));
        return made;
    }();
    return all;
}

// Two nested outlines, 7 and 8 pixels from the centre, make a frame two pixels thick.
const Sprite& frameSprite() {
    static const Sprite box = [] {
        Sprite made;
        square(made, ObjectGlyphs::kHalf + 3, false);
        square(made, ObjectGlyphs::kHalf + 4, false);
        return made;
    }();
    return box;
}

} // namespace

void ObjectGlyphs::sprite(const Sprite& points, int x, int y, QRgb colour) {
    // Glyphs reach at most this far from their pixel; most lie wholly inside.
    constexpr int kSpan = 10;
    // This path writes without the bounds check of set(), so no sprite may reach further than
    // kSpan. The frame is the widest with 8.
    if (x >= kSpan && y >= kSpan && x < width_ - kSpan && y < height_ - kSpan) {
        QRgb* at = bits_ + y * stride_ + x;
        for (const QPoint& p : points)
            at[p.y() * stride_ + p.x()] = colour;
        return;
    }
    for (const QPoint& p : points)
        set(x + p.x(), y + p.y(), colour);
}

void ObjectGlyphs::glyph(PlacedObject::Kind kind, int x, int y, QRgb colour, bool rim) {
    const Glyph& glyph = glyphs()[static_cast<std::size_t>(kind)];
    if (rim)
        sprite(glyph.rim, x, y, qRgb(0, 0, 0));
    sprite(glyph.sprite, x, y, colour);
}

void ObjectGlyphs::frame(int x, int y, QRgb colour) { sprite(frameSprite(), x, y, colour); }

void ObjectGlyphs::ring(double cx, double cy, double radius, QRgb colour) {
    // A level can give any size and place: beyond these the ring is a
    // straight line on any screen, and its pixels would not fit an int.
    constexpr double kFarthest = 1e7;
    // Written as a negated test so that a NaN, which fails every comparison, is turned away as
    // well.
    if (!(radius <= kFarthest && std::abs(cx) <= kFarthest && std::abs(cy) <= kFarthest))
        return;
    // Nothing to draw when the ring passes by the image or around it.
    const double nearX = std::clamp(cx, 0.0, double(width_)), nearY = std::clamp(cy, 0.0, double(height_));
    const double farX = std::max(std::abs(cx), std::abs(cx - width_)), farY = std::max(std::abs(cy), std::abs(cy - height_));
    // Squared distances from the centre to the image's closest point and to its farthest corner,
    // with a pixel of slack in the test below. On a 100 by 100 image with the centre at (200, 50),
    // nearest is 10000 and farthest 42500: radius 50 falls short (51² = 2601) and radius 250
    // passes around (249² = 62001). Up to radius 1 the second test is left out, because squaring
    // radius - 1 would lose its sign.
    const double nearest = (nearX - cx) * (nearX - cx) + (nearY - cy) * (nearY - cy);
    const double farthest = farX * farX + farY * farY;
    if (nearest > (radius + 1) * (radius + 1) || (radius > 1 && farthest < (radius - 1) * (radius - 1)))
        return;
    const int r = static_cast<int>(std::lround(radius));
    const int x0 = static_cast<int>(std::lround(cx)), y0 = static_cast<int>(std::lround(cy));
    // The midpoint circle method walks one eighth of the circle and mirrors it into the other
    // seven. Even steps alone are drawn, which makes the dots. For r = 4 the walk visits (4, 0),
    // (4, 1), (3, 2) and (3, 3), and draws the first and third.
    int x = r, y = 0, error = 1 - r;
    for (int step = 0; x >= y; ++step, ++y) {
        if (step % 2 == 0)
            for (const auto& [dx, dy] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
                set(x0 + dx, y0 + dy, colour);
        if (error < 0) {
            error += 2 * y + 3;
        } else {
            error += 2 * (y - x) + 5;
            --x;
        }
    }
}

ColourInt glyphColour(PlacedObject::Kind kind) {
    MarkStyle style;
    style.selectAutomatic(markSelectionOf(kind), 50000, 0);
    // Black marks vanish on the dark map; the automatic colours are all light but this.
    return style.autoColour == 0 ? 0xFFFFFF : style.autoColour;
}

} // namespace mapwright
