/*
 * Runs whole placements over shared state and checks the rows, log lines, picture and labels they
 * leave. A placement steps the counter unless it is frozen and logs its number first, then the
 * ticked tools add rows in a fixed order: players, resources, the asteroid object, local objects.
 * The mark depends on the painting switch and not on the tools. Tools, selections and position
 * must be set before click(), and several tests click more than once because what one placement
 * leaves behind shapes the next.
 */
#include "canvas/MapPlacement.h"

#include "canvas/tests/PlacementState.h"

#include <gtest/gtest.h>

#include <vector>

using namespace mapwright;

namespace {

using test::kGround;

// The shared state one placement reads and changes.
using Map = test::PlacementState;

} // namespace

TEST(MapPlacement, EveryPlacementStepsTheCounterAndPaintsAMark) {
    Map map;
    const PlacementResult result = map.click();
    EXPECT_EQ(map.log.lines(), std::vector<std::string>{"1"});
    EXPECT_EQ(map.counter.idText(), "1");
    EXPECT_TRUE(map.document.empty());
    EXPECT_EQ(result.pixelText, "X: 450   Y: 120");
    EXPECT_EQ(map.canvas.pixel, (PixelPosition{450, 120}));
    // The style holds blue in the high byte, while the picture's pixels hold it in the low byte
    // below an opaque alpha, so 0xFF0000 reads back as 0xFF0000FF.
    EXPECT_EQ(map.canvas.picture.pixel(450, 120), 0xFF0000FFu); // the automatic colour, blue
    EXPECT_EQ(map.style.markColour, 0xFF0000u);

    map.local.setFrozen(true); // the freeze box holds the counter
    map.click();
    EXPECT_EQ(map.log.lines(), (std::vector<std::string>{"1", "1"}));
}

TEST(MapPlacement, PaintingUntickedAddsRowsButNoMark) {
    Map map;
    map.tools.asteroidAdd = true;
    map.inputs.painting = false;
    // A pixel unlike the pointer's 450, 120 shows that a placement without painting leaves the
    // stored pixel alone.
    map.canvas.pixel = {7, 8};
    const PlacementResult result = map.click();
    EXPECT_EQ(map.document.size(), 1u);
    EXPECT_FALSE(result.pixelText);
    EXPECT_EQ(map.canvas.pixel, (PixelPosition{7, 8}));
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            ASSERT_EQ(map.canvas.picture.pixel(x, y), kGround);
}

TEST(MapPlacement, ToolSequences) {
    struct Case {
        const char* name;
        bool players, asteroidAdd;
        std::optional<int> selected;
        std::vector<std::string> log;
        std::vector<std::string> rows;
    };
    // The position 100, 200, 300 is written with Y and Z swapped in addPoint, as {100,300,200},
    // but in plain order in asteroidAdd. Without a template the object row stops at the comma
    // after Z.
    const std::string player1 = "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}";
    const std::string point1 = "Player1point=addPoint(\"StartPos1\",{100,300,200},{0,0,0})";
    const std::string object = "asteroidADD=asteroidAdd(100,200,300,";
    // The player tool writes its log line even when no player is selected; only the rows depend on
    // the selection.
    const Case cases[] = {
        {"no tool", false, false, 1, {"1"}, {}},
        {"players", true, false, 1, {"1", "Add Player start location"}, {player1, point1}},
        {"players, none selected", true, false, std::nullopt, {"1", "Add Player start location"}, {}},
        {"object, no template", false, true, std::nullopt, {"1", "Add Object"}, {object}},
        {"players and object", true, true, 1, {"1", "Add Player start location", "Add Object"},
         {player1, point1, object}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map;
        map.tools.players = c.players;
        map.tools.asteroidAdd = c.asteroidAdd;
        if (c.selected)
            map.players.selectPlayer(*c.selected);
        map.click();
        EXPECT_EQ(map.log.lines(), c.log);
        EXPECT_EQ(map.document.rows(), c.rows);
    }
}

TEST(MapPlacement, PlacingAPlayerAgainMovesItsRowsToTheEnd) {
    Map map;
    map.tools.players = true;
    map.players.selectPlayer(1);
    map.click();
    map.tools.players = false;
    map.tools.asteroidAdd = true;
    map.click();
    map.tools.players = true;
    map.tools.asteroidAdd = false;
    // A new position tells the fresh point row from the old one: -5, 6, 0 comes out as {-5,0,6}.
    // The old pair is removed, which brings the asteroid row to the front, and the new pair is
    // appended after it.
    map.position = {-5, 6, 0};
    map.click();
    EXPECT_EQ(map.document.rows(),
              (std::vector<std::string>{
                  "asteroidADD=asteroidAdd(100,200,300,",
                  "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
                  "Player1point=addPoint(\"StartPos1\",{-5,0,6},{0,0,0})",
              }));
    // The old player row's position is logged after the step's own line.
    EXPECT_EQ(map.log.lines(), (std::vector<std::string>{"1", "Add Player start location", "2", "Add Object", "3",
                                                         "Add Player start location", "0"}));
}

// The template text is joined on as it stands, line break included, and an empty text still leaves
// the comma after Z.
TEST(MapPlacement, TemplateTextFollowsThePositionUnchanged) {
    EXPECT_EQ(objectRowValue({100, 200, 300}, "\"Box\",{0,0,0})\r\nline 2"),
              "asteroidAdd(100,200,300,\"Box\",{0,0,0})\r\nline 2");
    EXPECT_EQ(objectRowValue({-1, 0, -2147483647}, ""), "asteroidAdd(-1,0,-2147483647,");
}

TEST(MapPlacement, LocalObjectsComeAfterTheOtherToolsRows) {
    Map map;
    map.tools.asteroidAdd = true;
    map.tools.local = true;
    const auto& types = map.local.types();
    // The type is looked up by name, so the test does not depend on its place in the list.
    for (int i = 0; i < types.count(); ++i)
        if (types.at(i) == "hgn_scout")
            map.local.types().select(i);
    map.local.typeClicked();
    map.click();
    // The size is asserted, not just expected, because the lines below read rows by index.
    ASSERT_EQ(map.document.size(), 3u);
    EXPECT_EQ(map.document.key(0), "asteroidADD");
    EXPECT_EQ(map.document.key(1), "local");
    EXPECT_EQ(map.document.value(2), "asteroidAdd(100,200,300,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)");
    EXPECT_EQ(map.local.idLabel(), "local, object ID = 1");

    // A brush tick steps the same counter, from 1 to 2, and changes the wording of the label.
    map.inputs.kind = PlacementKind::BrushTick;
    map.click();
    EXPECT_EQ(map.local.idLabel(), "local function, object ID = 2");
}

TEST(MapPlacement, ResourceRowsComeBetweenPlayersAndObjects) {
    Map map;
    map.tools.players = true;
    map.tools.ringAdd = true;
    map.tools.asteroidAdd = true;
    map.players.selectPlayer(1);
    map.click();
    ASSERT_EQ(map.document.size(), 4u);
    EXPECT_EQ(map.document.key(1), "Player1point");
    // No kind chosen yet: the row is the position part alone.
    EXPECT_EQ(map.document.text(2), "ringADD={100,300,200},");
    EXPECT_EQ(map.document.key(3), "asteroidADD");
    // Three tools added rows, but the ring row brings no log line of its own: the object tool used
    // alone writes the same single Add Object line.
    EXPECT_EQ(map.log.lines(), (std::vector<std::string>{"1", "Add Player start location", "Add Object"}));
}

TEST(MapPlacement, BrushTicksGiveEveryDustCloudItsOwnAngle) {
    Map map;
    map.tools.ringAdd = true;
    map.features.chooseKind(FeatureKind::DustCloud, map.log);
    map.click();
    map.inputs.kind = PlacementKind::BrushTick;
    map.click();
    map.click();
    // A second default-constructed generator repeats the sequence of the one in the map state. The
    // plain click writes angle 0 and the two ticks must get the first and second draws, so an
    // extra draw in chooseKind() or in the plain click would shift both angles and fail the test.
    platform::Random expected;
    const std::string first = std::to_string(expected.draw(360));
    const std::string second = std::to_string(expected.draw(360));
    EXPECT_EQ(map.document.rows(),
              (std::vector<std::string>{
                  "ringADD=addDustCloud(\"polySurface1\",{100,300,200},{1,1,1,1},0,10000)",
                  "ringADD=addDustCloud(\"polySurface1\",{100,300,200},{1,1,1,1}," + first + ",10000)",
                  "ringADD=addDustCloud(\"polySurface1\",{100,300,200},{1,1,1,1}," + second + ",10000)",
              }));
}
