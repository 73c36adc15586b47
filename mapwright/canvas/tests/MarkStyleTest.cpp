/*
 * Checks which automatic colour and radius each kind of selection gives a mark style, and the byte
 * order of the colour integers used for them.
 */
#include "canvas/MarkStyle.h"

#include <gtest/gtest.h>

using namespace mapwright;

TEST(MarkStyle, AutomaticStylePerSelection) {
    struct Case {
        MarkSelection selection;
        std::int32_t levelSize;
        std::int32_t size;
        ColourInt colour;
        int radius;
    };
    // Each case starts from colour 0x123456 and radius 77 so "unchanged" shows.
    const Case cases[] = {
        {MarkSelection::StartLocation, 50000, 0, 0xFF0000, 50},
        {MarkSelection::StartLocation, 1, 0, 0xFF0000, 2500000},
        {MarkSelection::ObjectTemplate, 50000, 0, 0x808080, 77},
        {MarkSelection::SquadronType, 50000, 0, 0xC0C0C0, 10},
        {MarkSelection::NebulaType, 50000, 5000, 0x808000, 20},
        {MarkSelection::LocalSize, 50000, 50000, 0x123456, 200},
        {MarkSelection::LocalSize, 2000000000, 2000000000, 0x123456, 200},
        {MarkSelection::RingRadio, 100000, 0, 0x00FFFF, 5},
        {MarkSelection::PebbleRadio, 50000, 0, 0xFFFFFF, 2},
        {MarkSelection::DustCloud, 50000, 10000, 0xC0C0C0, 30},
        {MarkSelection::AsteroidRadio, 50000, 0, 0x008080, 4},
        {MarkSelection::Star, 50000, 0, 0xFFFFFF, 2},
    };
    for (const Case& c : cases) {
        MarkStyle style;
        style.autoColour = 0x123456;
        style.autoRadius = 77;
        // An object template keeps the radius 77 and a local size keeps the colour 0x123456. The
        // start location's radius shrinks as the level grows: 2500000 / 50000 = 50, but 2500000 at
        // level size 1. A local size equal to the level size gives 200, at 2000000000 as at 50000.
        style.selectAutomatic(c.selection, c.levelSize, c.size);
        EXPECT_EQ(style.autoColour, c.colour) << static_cast<int>(c.selection);
        EXPECT_EQ(style.autoRadius, c.radius) << static_cast<int>(c.selection);
    }
}

// Red is the low byte and green the middle one, so 0x00FFFF in the table above is yellow and
// 0x808000 is teal.
TEST(MarkStyle, ColourIntegersHoldBlueHigh) {
    EXPECT_EQ(colourInt(0, 0, 255), 0xFF0000u);
    EXPECT_EQ(colourInt(255, 0, 0), 255u);
    EXPECT_EQ(blueOf(0xFF0000), 255);
    EXPECT_EQ(redOf(0x0000FF), 255);
    EXPECT_EQ(greenOf(0x00FF00), 255);
}
