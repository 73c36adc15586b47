#include "generators/ResourceFeature.h"

#include "document/Log.h"
#include "platform/WholeNumber.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace mapwright;
using Lines = std::vector<std::string>;

namespace {

// A program folder: the scripts folder is the current folder, the resources
// folder lies beside it under data.
class ResourceFeatureTest : public ::testing::Test {
protected:
    ResourceFeatureTest() {
        folder.write("scripts/pebble.dat", "rock1\r\nrock2\r\n");
        folder.write("scripts/addAsteroid.dat", "asteroid_3\r\nasteroid_5\r\n");
        folder.write("scripts/dustcloud.dat", "dust_grey\r\n");
        folder.write("data/resources/resources.txt", "ring_small.txt\r\nring_wide.txt\r\nmissing.txt\r\n");
        folder.write("data/resources/ring_small.txt", "5000,10)");
        folder.write("data/resources/ring_wide.txt", "12000,30,\r\n\"asteroid_3\")\r\n");
        std::filesystem::current_path(folder.path() / "scripts");
    }

    void choose(FeatureKind kind) { feature.chooseKind(kind, log); }
    void click(int entry) {
        feature.resources().select(entry);
        feature.resourceClicked();
    }

    platform::test::TempFolder folder;
    platform::Random random{7};
    ResourceFeature feature{random};
    Log log;
};

} // namespace

TEST_F(ResourceFeatureTest, RowsOfEveryKind) {
    struct Case {
        const char* name;
        FeatureKind kind;
        int entry; // clicked resource, -1 for none
        std::int32_t x, y, z;
        std::string row;
    };
    const Case cases[] = {
        {"no kind", FeatureKind::None, -1, 100, 200, 0, "{100,0,200},"},
        {"pebble", FeatureKind::Pebble, 0, 1200, -800, 3000, "addPebble(\"rock1\",{1200,3000,-800},0,0,0)"},
        {"ring", FeatureKind::Ring, 0, 100, 200, 300, "ringAdd(100,200,300,5000,10)\r\n"},
        {"ring of two lines", FeatureKind::Ring, 1, -1, -2, -3,
         "ringAdd(-1,-2,-3,12000,30,\r\n\"asteroid_3\")\r\n"},
        {"asteroid", FeatureKind::Asteroid, 1, 5, 6, 7,
         "addAsteroid(\"asteroid_5\",{5,7,6},100,100,100,100,100)"},
        {"dust cloud", FeatureKind::DustCloud, 0, 1, 2, 3,
         "addDustCloud(\"polySurface1\",\"dust_grey\",{1,3,2},{1,1,1,1},0,10000)"},
        {"pebble without a resource", FeatureKind::Pebble, -1, 1, 2, 3, "addPebble({1,3,2},0,0,0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResourceFeature fresh(random);
        fresh.chooseKind(c.kind, log);
        if (c.entry >= 0) {
            fresh.resources().select(c.entry);
            fresh.resourceClicked();
        }
        EXPECT_EQ(fresh.placeFeature(c.x, c.y, c.z, PlacementKind::Click), c.row);
    }
}

TEST_F(ResourceFeatureTest, KindsLoadTheirListsAndSetHeadAndTail) {
    choose(FeatureKind::Pebble);
    EXPECT_EQ(feature.resources().entries(), (Lines{"rock1", "rock2"}));
    EXPECT_EQ(feature.head(), "addPebble(");
    EXPECT_EQ(feature.tail(), "0,0,0)");
    EXPECT_TRUE(log.lines().empty());

    // The ring kind logs head and tail, takes the memo as tail and empties the name part.
    click(1);
    feature.setMemoLines({"7000,4)", ""});
    choose(FeatureKind::Ring);
    EXPECT_EQ(feature.resources().entries(), (Lines{"ring_small.txt", "ring_wide.txt", "missing.txt"}));
    EXPECT_FALSE(feature.resources().hasSelection());
    EXPECT_EQ(feature.namePart(), "");
    EXPECT_EQ(feature.tail(), "7000,4)\r\n\r\n");
    EXPECT_EQ(log.lines(), (Lines{"ringAdd(", "7000,4)\r\n\r\n"}));

    // A missing list file leaves the list as it was, selection included; so
    // does one that cannot be read.
    feature.resources().select(2);
    std::filesystem::remove(folder.path() / "scripts/addAsteroid.dat");
    std::filesystem::create_directory(folder.path() / "scripts/addAsteroid.dat");
    choose(FeatureKind::Asteroid);
    EXPECT_EQ(feature.resources().count(), 3);
    EXPECT_EQ(feature.resources().selectedIndex(), 2);
    EXPECT_EQ(feature.head(), "addAsteroid(");
    EXPECT_EQ(feature.tail(), "100,100,100,100,100)");

    std::filesystem::permissions(folder.path() / "scripts/pebble.dat", std::filesystem::perms::none);
    if (!std::ifstream(folder.path() / "scripts/pebble.dat")) { // root reads anything
        choose(FeatureKind::Pebble);
        EXPECT_EQ(feature.resources().count(), 3);
    }
}

TEST_F(ResourceFeatureTest, RingFilesFillTheMemoOnlyFromTheResourcesFolder) {
    choose(FeatureKind::Ring);
    click(1);
    EXPECT_EQ(feature.memoLines(), (Lines{"12000,30,", "\"asteroid_3\")"}));
    EXPECT_EQ(feature.tail(), "12000,30,\r\n\"asteroid_3\")\r\n");

    // A missing ring file keeps the memo; the tail takes its text as it now stands.
    feature.setMemoLines({"edited)"});
    click(2);
    EXPECT_EQ(feature.memoLines(), Lines{"edited)"});
    EXPECT_EQ(feature.tail(), "edited)\r\n");

    // An entry leading out of the folder names no file.
    folder.write("data/secret.txt", "secret");
    folder.write("scripts/pebble.dat", "..\\secret.txt\r\n../secret.txt\r\n..\r\n");
    feature.chooseKind(FeatureKind::Pebble, log);
    feature.setTickedKind(FeatureKind::Ring);
    for (int entry = 0; entry < 3; ++entry) {
        click(entry);
        EXPECT_EQ(feature.memoLines(), Lines{"edited)"});
    }
}

TEST_F(ResourceFeatureTest, RingFilesInFoldersOfTheResourcesFolderAreReadAndFailuresTold) {
    folder.write("data/resources/rings/big.txt", "90000,50)");
    folder.write("data/resources/rings/Deep/far.txt", "1,2)");
    folder.write("data/outside.txt", "outside)");
    folder.write("scripts/pebble.dat",
                 "rings\\big.txt\r\nrings/deep/FAR.txt\r\nrings\\missing.txt\r\nrings\\..\\..\\outside.txt\r\n"
                 "\\rings\\big.txt\r\nlink\\outside.txt\r\n");
    std::filesystem::create_directory_symlink(folder.path() / "data", folder.path() / "data/resources/link");
    feature.chooseKind(FeatureKind::Pebble, log);
    feature.setTickedKind(FeatureKind::Ring);
    Log told;
    const auto clickTold = [&](int entry) {
        feature.resources().select(entry);
        feature.resourceClicked(&told);
    };
    clickTold(0);
    EXPECT_EQ(feature.tail(), "90000,50)\r\n");
    clickTold(1);
    EXPECT_EQ(feature.tail(), "1,2)\r\n");
    EXPECT_TRUE(told.lines().empty());
    // Missing, or leading out of the folder (also through a link): the text stays, and the log says so.
    for (int entry = 2; entry < 6; ++entry) {
        clickTold(entry);
        EXPECT_EQ(feature.tail(), "1,2)\r\n") << entry;
    }
    ASSERT_EQ(told.lines().size(), 4u);
    EXPECT_EQ(told.lines()[0],
              "Ring file rings\\missing.txt cannot be read from ..\\data\\resources\\: the resource text stays as it was");
}

TEST_F(ResourceFeatureTest, NamePartSurvivesAKindChangeUntilTheNextClick) {
    choose(FeatureKind::Asteroid);
    click(1);
    EXPECT_EQ(feature.namePart(), "\"asteroid_5\",");
    EXPECT_EQ(feature.currentName(), "asteroid_5");
    choose(FeatureKind::Pebble);
    EXPECT_EQ(feature.placeFeature(1, 2, 3, PlacementKind::Click), "addPebble(\"asteroid_5\",{1,3,2},0,0,0)");
    click(1);
    EXPECT_EQ(feature.placeFeature(1, 2, 3, PlacementKind::Click), "addPebble(\"rock2\",{1,3,2},0,0,0)");
}

TEST_F(ResourceFeatureTest, DustSizeSliderAndEdit) {
    choose(FeatureKind::Pebble);
    EXPECT_EQ(feature.dustSliderMoved(25000), "25000");
    EXPECT_EQ(feature.tail(), "{1,1,1,1},0,25000)"); // whatever kind is chosen
    choose(FeatureKind::Pebble);
    EXPECT_EQ(feature.tail(), "0,0,0)");

    struct Case {
        const char* text;
        std::int32_t position;
        bool held;
    };
    const Case cases[] = {
        {"5", 1000, true},        {"-5", 1000, true},           {"  50000", 50000, false},
        {"100001", 100000, true}, {"2147483647", 100000, true}, {"1000", 1000, false},
    };
    // The slider goes to the value held within its range; the size is the value
    // typed, until the slider (when it moves) writes its own back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ResourceFeature::DustEdit edit = feature.dustEditChanged(c.text);
        EXPECT_EQ(edit.position, c.position);
        EXPECT_EQ(edit.held, c.held);
        const std::int32_t typed = platform::parseInt(c.text);
        EXPECT_EQ(feature.dustSize(), typed);
        EXPECT_EQ(feature.tail(), "{1,1,1,1},0," + std::to_string(typed) + ")");
    }

    for (const char* bad : {"", "abc", "12.5", "99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(feature.dustEditChanged(bad), platform::Error);
        EXPECT_EQ(feature.dustSize(), 1000);
    }
}

TEST_F(ResourceFeatureTest, EveryDustCloudOfAStrokeDrawsItsOwnAngle) {
    platform::Random expected{7}; // the same sequence the feature draws from
    choose(FeatureKind::DustCloud);
    click(0);
    // A click uses the angle drawn at the press; a brush tick draws its own.
    feature.newDustAngle();
    const std::int32_t first = expected.draw(360);
    EXPECT_EQ(feature.placeFeature(0, 0, 0, PlacementKind::Click),
              "addDustCloud(\"polySurface1\",\"dust_grey\",{0,0,0},{1,1,1,1}," + std::to_string(first) +
                  ",10000)");
    EXPECT_EQ(feature.placeFeature(0, 0, 0, PlacementKind::Click),
              "addDustCloud(\"polySurface1\",\"dust_grey\",{0,0,0},{1,1,1,1}," + std::to_string(first) +
                  ",10000)");
    for (int tick = 0; tick < 3; ++tick) {
        const std::int32_t angle = expected.draw(360);
        EXPECT_EQ(feature.placeFeature(0, 0, 0, PlacementKind::BrushTick),
                  "addDustCloud(\"polySurface1\",\"dust_grey\",{0,0,0},{1,1,1,1}," + std::to_string(angle) +
                      ",10000)");
        EXPECT_EQ(feature.dustAngle(), angle);
    }

    // Other kinds draw nothing at a tick.
    choose(FeatureKind::Pebble);
    feature.placeFeature(0, 0, 0, PlacementKind::BrushTick);
    feature.newDustAngle();
    EXPECT_EQ(feature.dustAngle(), expected.draw(360));
}

TEST_F(ResourceFeatureTest, RandomAsteroidList) {
    // ">>" and the double click add only for the asteroid kind.
    choose(FeatureKind::Pebble);
    click(0);
    feature.addToRandom();
    feature.resourceDoubleClicked();
    EXPECT_EQ(feature.randomList().count(), 0);

    choose(FeatureKind::Asteroid);
    feature.addToRandom(); // nothing selected after the list was loaded
    EXPECT_EQ(feature.randomList().count(), 0);
    click(0);
    feature.addToRandom();
    feature.resources().select(1);
    feature.resourceDoubleClicked();
    feature.addToRandom();
    EXPECT_EQ(feature.randomList().entries(), (Lines{"asteroid_3", "asteroid_5", "asteroid_5"}));

    // Picks come from the program's generator.
    platform::Random expected{7};
    feature.setRandomizing(true);
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_TRUE(feature.randomTick());
        EXPECT_EQ(feature.currentName(), feature.randomList().at(expected.draw(3)));
        EXPECT_EQ(feature.namePart(), "\"" + feature.currentName() + "\",");
    }

    // "<<" removes the selected entry only.
    feature.removeFromRandom();
    EXPECT_EQ(feature.randomList().count(), 3);
    feature.randomList().select(0);
    feature.removeFromRandom();
    EXPECT_EQ(feature.randomList().entries(), (Lines{"asteroid_5", "asteroid_5"}));

    // "Clr" while randomizing: the next tick ends the selection and the name
    // part returns to the selected resource entry.
    feature.resources().select(0);
    feature.clearRandom();
    EXPECT_TRUE(feature.randomizing());
    EXPECT_FALSE(feature.randomTick());
    EXPECT_FALSE(feature.randomizing());
    EXPECT_EQ(feature.namePart(), "\"asteroid_3\",");
}
