/*
 * Checks the arithmetic that turns a pointer pixel on the 600-pixel picture into level units, and
 * what a pointer move does with the result. A move takes plain input values, writes position,
 * pixel and mark style through its arguments and returns the display texts, so the second test
 * sends the same objects through two moves in turn. The last test covers the colour and size
 * handlers without a pointer.
 */
#include "canvas/MapCoordinates.h"
#include "canvas/PointerMove.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mapwright;

TEST(MapCoordinates, PointerPixelToLevelUnits) {
    struct Case {
        int px, py;
        std::int32_t levelSize;
        bool x10;
        std::int32_t x, y;
    };
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Pixel 300 is the middle and gives 0; otherwise a coordinate is (2 * pixel - 600) * level
    // size / 600, so 120 at 50000 gives -360 * 50000 / 600 = -30000. The x10 factor comes after
    // the truncation: 301 gives 166.67, cut to 166, then 1660 and not 1666.
    const Case cases[] = {
        {300, 300, 50000, false, 0, 0},
        {0, 0, 50000, false, -50000, -50000},
        {599, 599, 50000, false, 49833, 49833},
        {450, 120, 50000, false, 25000, -30000},
        {450, 120, 50000, true, 250000, -300000},
        {299, 300, 50000, false, -166, 0}, // truncates toward zero
        {301, 300, 50000, true, 1660, 0},
        {599, 0, 1, false, 0, -1},
        // The product needs 64 bits here; the x10 results leave the 32-bit range and stop at its ends.
        {599, 0, 2000000000, false, 1993333333, -2000000000},
        {599, 0, 2000000000, true, kMax, kMin},
        // A pointer dragged outside the picture still maps linearly.
        {-300, 900, 50000, false, -100000, 100000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py << " LS " << c.levelSize << " x10 " << c.x10);
        EXPECT_EQ(levelCoordinate(c.px, 600, c.levelSize, c.x10), c.x);
        EXPECT_EQ(levelCoordinate(c.py, 600, c.levelSize, c.x10), c.y);
    }
}

TEST(MapCoordinates, PointerMoveSetsPositionPixelRadiusAndTexts) {
    MapPosition position{7, 8, -3000};
    PixelPosition pixel;
    MarkStyle style;
    style.selectAutomatic(MarkSelection::StartLocation, 50000);

    PointerMoveInput input;
    input.pixel = {450, 120};
    PointerMoveTexts texts = pointerMoved(input, position, pixel, style);
    EXPECT_EQ(position, (MapPosition{25000, -30000, -3000})); // Z untouched
    EXPECT_EQ(pixel, (PixelPosition{450, 120}));
    EXPECT_EQ(style.markRadius, 50);
    EXPECT_EQ(texts.position, "X: 25000   Y: -30000   Z: -3000");
    EXPECT_EQ(texts.pixel, "X: 450   Y: 120");
    EXPECT_EQ(texts.brushSize, "Brush size: 100 px");

    // With automatic size off the radius is the slider's 7, not the 50 selected for the start
    // location, and the text shows the diameter, 14.
    input.autoSize = false;
    input.sizeSlider = 7;
    input.pixel = {0, 599};
    texts = pointerMoved(input, position, pixel, style);
    EXPECT_EQ(style.markRadius, 7);
    EXPECT_EQ(texts.brushSize, "Brush size: 14 px");
    EXPECT_EQ(texts.position, "X: -50000   Y: 49833   Z: -3000");
    EXPECT_EQ(texts.pixel, "X: 0   Y: 599");
}

TEST(MapCoordinates, TextsOfTheStyleControls) {
    EXPECT_EQ(colourText(255), "Color: 255");
    EXPECT_EQ(colourText(0xFF0000), "Color: 16711680");
    // The diameter of the largest radius still fits the text.
    EXPECT_EQ(brushSizeText(std::numeric_limits<int>::max()), "Brush size: 4294967294 px");

    MarkStyle style;
    style.autoColour = 0xFF0000;
    style.pickColour(255);
    EXPECT_EQ(style.markColour, 255u);
    // Ticking the box takes autoColour and ignores the colour passed along; unticking takes the
    // passed colour.
    style.autoColourClicked(true, 0x00FF00);
    EXPECT_EQ(style.markColour, 0xFF0000u);
    style.autoColourClicked(false, 0x00FF00);
    EXPECT_EQ(style.markColour, 0x00FF00u);
    style.sizeSliderMoved(33);
    EXPECT_EQ(style.markRadius, 33);
}
