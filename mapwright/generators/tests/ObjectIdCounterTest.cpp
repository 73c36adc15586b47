#include "ObjectIdCounter.h"

#include <gtest/gtest.h>

using mapwright::ObjectIdCounter;

TEST(ObjectIdCounter, PlacementStepStepsUnlessFrozen) {
    ObjectIdCounter counter;
    EXPECT_EQ(counter.idText(), "");
    EXPECT_EQ(counter.placementStep(false), "1");
    EXPECT_EQ(counter.idText(), "1");
    counter.setIdText("Star");
    EXPECT_EQ(counter.placementStep(true), "1");
    EXPECT_EQ(counter.idText(), "1");
    counter.set(1000);
    EXPECT_EQ(counter.placementStep(false), "1001");
}

TEST(ObjectIdCounter, WrapsAtTheTopOfTheRange) {
    ObjectIdCounter counter;
    counter.set(INT32_MAX);
    counter.stepByOne();
    counter.refreshIdText();
    EXPECT_EQ(counter.idText(), "-2147483648");
}
