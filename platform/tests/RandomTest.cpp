/*
 * Checks that two default-made generators draw the same sequence and that draws stay below the
 * bound.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>
#include <set>

TEST(Random, DrawsStayInRangeAndRepeatPerRun) {
    platform::Random a, b;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = a.draw(7);
        EXPECT_EQ(value, b.draw(7));
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 7);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 100; ++i) {
        // A negative bound counts by its size: draw(-3) gives 0, 1 or 2.
        const int negative = a.draw(-3);
        EXPECT_TRUE(negative >= 0 && negative < 3);
    }
    EXPECT_EQ(a.draw(0), 0);
    EXPECT_EQ(a.draw(1), 0);
}
