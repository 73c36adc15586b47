#include "generators/ObjectIdCounter.h"

#include "platform/Error.h"

#include <string>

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

TEST(ObjectIdCounter, StopsAtTheTopOfTheRangeInsteadOfWrapping) {
    ObjectIdCounter counter;
    counter.set(ObjectIdCounter::parseSetId("2147483646"));
    EXPECT_EQ(counter.placementStep(false), "2147483647");
    try {
        counter.placementStep(false);
        ADD_FAILURE() << "stepped past the last ID";
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The object ID counter is at its end, 2147483647: set a lower ID with \"set ID to\" to place more");
    }
    EXPECT_EQ(counter.value(), 2147483647);
    EXPECT_THROW(counter.stepByOne(), platform::Error);
    EXPECT_EQ(counter.value(), 2147483647);
    // Frozen, the counter does not step and the placement goes on.
    EXPECT_EQ(counter.placementStep(true), "2147483647");
}

TEST(ObjectIdCounter, SetIdRefusesNumbersNoNameCanCarry) {
    for (const char* good : {"0", "1000", " 2147483646"})
        EXPECT_NO_THROW(ObjectIdCounter::parseSetId(good)) << good;
    struct Case {
        const char* text;
        const char* message;
    };
    const Case bad[] = {
        {"2147483647", "'2147483647' is not a valid object ID: IDs run from 0 to 2147483646"},
        {"-1", "'-1' is not a valid object ID: IDs run from 0 to 2147483646"},
        {"-2147483648", "'-2147483648' is not a valid object ID: IDs run from 0 to 2147483646"},
        {"2147483648", "'2147483648' is not a valid integer value"},
        {"12a", "'12a' is not a valid integer value"},
    };
    for (const Case& c : bad) {
        try {
            ObjectIdCounter::parseSetId(c.text);
            ADD_FAILURE() << c.text;
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}
