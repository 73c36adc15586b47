#include "canvas/MapCanvas.h"
#include "canvas/MapRaster.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

using namespace mapwright;

namespace {

constexpr Pixel kBackground = 0xFF202020;
constexpr Pixel kBlack = 0xFF000000;
constexpr Pixel kRed = 0xFFFF0000; // colour integer 255

struct Extent {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, painted = 0;
};

Extent paintedExtent(const MapRaster& raster) {
    Extent e;
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x)
            if (raster.pixel(x, y) != kBackground) {
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                ++e.painted;
            }
    return e;
}

// Every painted pixel next to an unpainted one is black, and every black pixel
// has an unpainted neighbour: a closed outline exactly one pixel wide.
void expectOneEdgePixelOutline(const MapRaster& raster, Pixel fill) {
    auto background = [&](int x, int y) { return !raster.contains(x, y) || raster.pixel(x, y) == kBackground; };
    for (int y = 0; y < raster.height(); ++y)
        for (int x = 0; x < raster.width(); ++x) {
            const Pixel p = raster.pixel(x, y);
            if (p == kBackground)
                continue;
            const bool edge = background(x - 1, y) || background(x + 1, y) || background(x, y - 1) ||
                              background(x, y + 1);
            ASSERT_EQ(p, edge ? kBlack : fill) << x << "," << y;
        }
}

} // namespace

TEST(MapRaster, MarkIsADiscTwiceTheRadiusAcrossWithABlackOutline) {
    struct Case {
        int radius;
        PixelPosition centre;
    };
    for (const Case c : {Case{10, {300, 300}}, Case{50, {300, 300}}, Case{10, {450, 120}}}) {
        SCOPED_TRACE(c.radius);
        MapRaster raster(600, 600, kBackground);
        paintDisc(raster, c.centre, c.radius, 255);

        // The square from centre - r to centre + r, right and bottom edges excluded.
        const Extent e = paintedExtent(raster);
        EXPECT_EQ(e.left, c.centre.x - c.radius);
        EXPECT_EQ(e.right, c.centre.x + c.radius - 1);
        EXPECT_EQ(e.top, c.centre.y - c.radius);
        EXPECT_EQ(e.bottom, c.centre.y + c.radius - 1);
        // A disc, not the square: area near pi r^2, corners untouched.
        const double area = 3.14159265 * c.radius * c.radius;
        EXPECT_NEAR(e.painted, area, area * 0.08);
        EXPECT_EQ(raster.pixel(e.left, e.top), kBackground);
        EXPECT_EQ(raster.pixel(e.right, e.bottom), kBackground);

        EXPECT_EQ(raster.pixel(c.centre.x, c.centre.y), kRed);
        EXPECT_EQ(raster.pixel(c.centre.x - c.radius, c.centre.y), kBlack);
        EXPECT_EQ(raster.pixel(c.centre.x + c.radius - 1, c.centre.y), kBlack);
        EXPECT_EQ(raster.pixel(c.centre.x + c.radius - 2, c.centre.y), kRed);
        EXPECT_EQ(raster.pixel(c.centre.x, c.centre.y - c.radius), kBlack);
        EXPECT_EQ(raster.pixel(c.centre.x, c.centre.y + c.radius), kBackground);
        expectOneEdgePixelOutline(raster, kRed);
    }
}

TEST(MapRaster, RowsOfARadiusTenMark) {
    MapRaster raster(40, 40, kBackground);
    paintDisc(raster, {20, 20}, 10, 255);
    // Painted pixels per row from the top row (10) to the bottom row (29), each row centred on x = 19.5.
    const int widths[] = {6, 10, 14, 16, 16, 18, 18, 20, 20, 20, 20, 20, 20, 18, 18, 16, 16, 14, 10, 6};
    for (int row = 0; row < 20; ++row) {
        const int y = 10 + row;
        int first = -1, last = -1;
        for (int x = 0; x < 40; ++x)
            if (raster.pixel(x, y) != kBackground) {
                if (first < 0)
                    first = x;
                last = x;
            }
        EXPECT_EQ(last - first + 1, widths[row]) << "row " << y;
        EXPECT_EQ(first + last, 39) << "row " << y;
    }
    EXPECT_EQ(paintedExtent(raster).painted, 316);
}

TEST(MapRaster, MarksAreClippedAtThePictureEdges) {
    MapRaster raster(600, 600, kBackground);
    paintDisc(raster, {0, 599}, 10, 255);
    EXPECT_EQ(raster.pixel(0, 599), kRed);
    EXPECT_EQ(raster.pixel(9, 599), kBlack);
    EXPECT_EQ(raster.pixel(0, 589), kBlack);
    EXPECT_EQ(raster.pixel(0, 588), kBackground);
    const Extent quarter = paintedExtent(raster);
    EXPECT_EQ(quarter.left, 0);
    EXPECT_EQ(quarter.right, 9);
    EXPECT_EQ(quarter.top, 589);
    EXPECT_EQ(quarter.bottom, 599);

    // A radius far beyond the picture covers it all; the outline lies outside.
    MapRaster big(600, 600, kBackground);
    paintDisc(big, {300, 300}, 2000000000, 0x00FF00);
    EXPECT_EQ(paintedExtent(big).painted, 600 * 600);
    EXPECT_EQ(big.pixel(0, 0), 0xFF00FF00);

    MapRaster none(20, 20, kBackground);
    paintDisc(none, {10, 10}, 0, 255);
    EXPECT_EQ(paintedExtent(none).painted, 0);
}

// A negative size typed for a nebula gives a negative radius: the disc of its
// absolute value, as the square from centre - r to centre + r is the same square.
TEST(MapRaster, ANegativeRadiusPaintsTheDiscOfItsAbsoluteValue) {
    MapRaster positive(60, 60, kBackground), negative(60, 60, kBackground);
    paintDisc(positive, {30, 30}, 12, 255);
    paintDisc(negative, {30, 30}, -12, 255);
    EXPECT_GT(paintedExtent(negative).painted, 0);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_EQ(negative.pixel(x, y), positive.pixel(x, y)) << x << "," << y;

    MapRaster lowest(20, 20, kBackground);
    paintDisc(lowest, {10, 10}, std::numeric_limits<int>::min(), 255);
    EXPECT_EQ(paintedExtent(lowest).painted, 20 * 20);
}

TEST(MapRaster, PaintMarkTakesTheAutomaticColourWhenAutoColourIsTicked) {
    MapRaster raster(100, 100, kBackground);
    MarkStyle style;
    style.markColour = 255;
    style.autoColour = 0xFF0000; // blue
    style.markRadius = 5;

    paintMark(raster, {20, 20}, style, false);
    EXPECT_EQ(raster.pixel(20, 20), kRed);
    EXPECT_EQ(style.markColour, 255u);

    paintMark(raster, {60, 60}, style, true);
    EXPECT_EQ(raster.pixel(60, 60), 0xFF0000FFu);
    EXPECT_EQ(style.markColour, 0xFF0000u); // stays for the following marks
}

TEST(MapRaster, StarMarksLieBeneathTheOtherMarksWhicheverCameFirst) {
    MapPosition position;
    MapCanvas canvas(position);
    canvas.setPicture(MapRaster(600, 600, kBackground));
    const PixelPosition player{100, 100};
    canvas.addMark(player, 10, 0x0000FF); // red, radius 10
    // A ring dense enough to fill the whole square, painted after the player's mark.
    for (int y = 80; y < 120; y += 2)
        for (int x = 80; x < 120; x += 2)
            canvas.addMark({x, y}, 2, 0xFFFFFF, true);
    EXPECT_EQ(canvas.picture.pixel(100, 100), kRed);
    EXPECT_EQ(canvas.picture.pixel(95, 104), kRed);
    EXPECT_NE(canvas.picture.pixel(82, 82), kBackground); // the stars beside the mark still show
    const MapRaster drawn = canvas.picture;

    // Redrawn from the list, the picture is the same; a later mark goes over the stars.
    canvas.redraw();
    EXPECT_EQ(std::vector<Pixel>(canvas.picture.data(), canvas.picture.data() + 600 * 600),
              std::vector<Pixel>(drawn.data(), drawn.data() + 600 * 600));
    canvas.addMark({84, 84}, 3, 0x00FF00);
    canvas.addMark({84, 84}, 2, 0xFFFFFF, true);
    EXPECT_EQ(canvas.picture.pixel(84, 84), 0xFF00FF00);
}

TEST(MapRaster, CopiesShareTheirPixelsUntilOneIsPaintedOn) {
    MapRaster original(8, 8, kBackground);
    MapRaster copy = original;
    EXPECT_EQ(std::as_const(copy).data(), std::as_const(original).data());

    // Painting on either one leaves the other as it was, through a pixel or the row pointer.
    copy.setPixel(1, 1, kRed);
    original.data()[2] = kBlack;
    EXPECT_EQ(original.pixel(1, 1), kBackground);
    EXPECT_EQ(copy.pixel(2, 0), kBackground);
    EXPECT_EQ(copy.pixel(1, 1), kRed);
    EXPECT_EQ(original.pixel(2, 0), kBlack);

    // A new picture is one bitmap with its background until the first mark.
    MapPosition position;
    MapCanvas canvas(position);
    canvas.setPicture(MapRaster(600, 600, kBackground));
    EXPECT_EQ(std::as_const(canvas.picture).data(), std::as_const(canvas.background).data());
    canvas.addMark({100, 100}, 10, 0x0000FF);
    EXPECT_EQ(canvas.background.pixel(100, 100), kBackground);
    EXPECT_EQ(canvas.picture.pixel(100, 100), kRed);
}
