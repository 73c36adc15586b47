#include "canvas/HeightControl.h"
#include "canvas/MapCoordinates.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mapwright;

namespace {

struct Slider {
    MapPosition position;
    HeightControl height{position};
    int changes = 0;

    explicit Slider(std::int32_t levelSize = 50000) {
        height.setLevelSize(levelSize);
        height.onChange = [this] { ++changes; };
    }
};

} // namespace

TEST(HeightControl, KeysMoveTheSliderAndZ) {
    struct Case {
        std::int32_t start;
        bool x10;
        std::vector<int> keys;
        std::int32_t position;
        std::int32_t z;
        int changes;
    };
    const Case cases[] = {
        {0, false, {keys::A}, -3000, 3000, 1},
        {0, false, {keys::Y}, 3000, -3000, 1},
        {0, false, {keys::Z, keys::Z}, 6000, -6000, 2},
        {-49000, false, {keys::A}, -50000, 50000, 1}, // stops at the top
        {-50000, false, {keys::A}, -50000, 50000, 0}, // already there: no change raised
        {49000, false, {keys::Z}, 50000, -50000, 1},  // stops at the bottom
        {0, true, {keys::A}, -3000, 30000, 1},        // slider units, so x10 gives 30000
        {0, true, {keys::Y}, 3000, -30000, 1},
        {12000, false, {keys::Space}, 0, 0, 1},
        {12000, false, {keys::W, keys::S, keys::X, keys::F}, 12000, -12000, 0},
        {12000, false, {0x01000013 /* arrow up: the slider's own */}, 12000, -12000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " x10 " << c.x10);
        Slider s;
        s.height.setX10(c.x10);
        s.height.setPosition(c.start);
        s.changes = 0;
        for (int key : c.keys)
            s.height.pressKey(key);
        EXPECT_EQ(s.height.position(), c.position);
        EXPECT_EQ(s.position.z, c.z);
        EXPECT_EQ(s.changes, c.changes);
    }
}

TEST(HeightControl, KeyResultsAndSlowChange) {
    Slider s;
    EXPECT_EQ(s.height.pressKey(keys::F), HeightControl::KeyResult::ToggleOffset);
    EXPECT_EQ(s.height.pressKey('Q'), HeightControl::KeyResult::NotOurs);

    EXPECT_EQ(s.height.pressKey(keys::W), HeightControl::KeyResult::Handled);
    EXPECT_TRUE(s.height.slowRising());
    EXPECT_FALSE(s.height.slowFalling());
    s.height.slowRiseTick();
    s.height.slowRiseTick();
    EXPECT_EQ(s.position.z, 200);

    s.height.pressKey(keys::X);
    EXPECT_FALSE(s.height.slowRising());
    EXPECT_TRUE(s.height.slowFalling());
    s.height.slowFallTick();
    EXPECT_EQ(s.position.z, 100);

    s.height.pressKey(keys::W);
    s.height.pressKey(keys::Space); // stops the rise and resets
    EXPECT_FALSE(s.height.slowRising());
    EXPECT_EQ(s.position.z, 0);

    // At an end of the range the ticks go on without effect.
    s.height.setX10(true);
    s.height.setPosition(50000);
    s.changes = 0;
    s.height.slowFallTick();
    EXPECT_EQ(s.changes, 0);
    EXPECT_EQ(s.position.z, -500000);
    s.height.slowRiseTick();
    EXPECT_EQ(s.position.z, -499000); // x10: 1000 per tick
}

TEST(HeightControl, RangeFollowsTheLevelSize) {
    Slider s;
    EXPECT_EQ(s.height.minimum(), -50000);
    EXPECT_EQ(s.height.maximum(), 50000);
    s.height.setPosition(40000);
    s.changes = 0;
    s.height.setLevelSize(1000); // clamped, and the clamp raises a change
    EXPECT_EQ(s.height.position(), 1000);
    EXPECT_EQ(s.position.z, -1000);
    EXPECT_EQ(s.changes, 1);
    s.height.setRange(0, 10); // the slider's designed range before start-up
    EXPECT_EQ(s.height.position(), 10);
    EXPECT_EQ(s.height.minimum(), 0);
    s.height.setLevelSize(2147483647);
    EXPECT_EQ(s.height.minimum(), -2147483647);
    s.height.setX10(true);
    s.height.setPosition(-2147483647);
    EXPECT_EQ(s.position.z, 2147483647); // x10 beyond the range stops at its end
}

TEST(HeightControl, ResetAndX10) {
    Slider s;
    s.height.setPosition(2000);
    s.height.setX10(true);
    EXPECT_EQ(s.position.z, -20000);
    s.height.setX10(false);
    EXPECT_EQ(s.position.z, -2000);
    s.changes = 0;
    s.height.reset();
    EXPECT_EQ(s.height.position(), 0);
    EXPECT_EQ(s.position.z, 0);
    EXPECT_EQ(s.changes, 1);
    s.height.reset(); // already at 0: no change, Z still 0
    EXPECT_EQ(s.changes, 1);
}

TEST(HeightControl, OffsetJittersZAroundTheSlider) {
    Slider s;
    platform::Random random(7), mirror(7);
    s.height.setPosition(-1000);

    EXPECT_EQ(s.height.offsetTick("3000", random), std::nullopt); // not enabled: nothing
    EXPECT_EQ(s.position.z, 1000);

    s.height.setOffsetEnabled(true);
    for (bool x10 : {false, true}) {
        s.height.setX10(x10);
        for (int tick = 0; tick < 50; ++tick) {
            s.height.offsetTick("3000", random);
            const std::int64_t offset = std::int64_t{mirror.draw(3000)} - mirror.draw(3000);
            ASSERT_EQ(s.position.z, -(-1000 + offset) * (x10 ? 10 : 1));
        }
    }
    s.height.setX10(false);

    s.height.offsetTick("1", random); // both draws are 0
    EXPECT_EQ(s.position.z, 1000);

    s.position.z = 4321;
    s.height.offsetTick("", random); // empty: Z keeps its value
    EXPECT_EQ(s.position.z, 4321);

    // Unticking puts Z back on the slider, with the factor in x10 mode.
    s.height.setX10(true);
    s.height.setOffsetEnabled(false);
    EXPECT_EQ(s.position.z, 10000);
}

TEST(HeightControl, BadOffsetTextIsReportedOnceAndKeepsZ) {
    Slider s;
    platform::Random random;
    s.height.setPosition(-500);
    s.height.setOffsetEnabled(true);
    s.position.z = 777;
    EXPECT_EQ(s.height.offsetTick("12a", random), "offset: '12a' is not a valid integer value");
    EXPECT_EQ(s.height.offsetTick("12a", random), std::nullopt);
    EXPECT_EQ(s.position.z, 777);
    EXPECT_EQ(s.height.offsetTick("12ab", random), "offset: '12ab' is not a valid integer value");
    EXPECT_EQ(s.height.offsetTick("1", random), std::nullopt);
    EXPECT_EQ(s.position.z, 500);
    EXPECT_EQ(s.height.offsetTick("12a", random), "offset: '12a' is not a valid integer value");
}

TEST(HeightControl, ShortcutListAndKeyboardStatus) {
    const std::vector<std::string> expected = {
        "A = Increase Z high by 3000",
        "Z,Y = Decraise Z high by 3000",
        "W = Slowli increase Z high by 100 per time",
        "X = Slowli decraise Z high by 100 per time",
        "S = Stop auto increasing,decraising",
        "Space bar = Stop auto increasing,decraising and reset Z heigh to 0",
        "F = enable disable Offset",
    };
    EXPECT_EQ(keyboardShortcutLines(), expected);
    EXPECT_EQ(keyboardStatus(true).text, "Keyboard shortcut active");
    EXPECT_EQ(keyboardStatus(true).colour, 0x00FF00u);
    EXPECT_EQ(keyboardStatus(false).text, "Keyboard disabled");
    EXPECT_EQ(keyboardStatus(false).colour, 255u);
}
