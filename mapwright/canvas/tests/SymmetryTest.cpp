/*
 * Checks how one placement is repeated around the map's centre, first through the pure functions
 * for image points, bounds and angles, then through whole clicks. A click turns the map position
 * into its images, drops those that coincide or lie beyond the inner bounds, and lets the chosen
 * tools write rows for the rest. The rows, counter, marks, log and options belong to one Map and
 * build up over its clicks, so the order of clicks within a test matters.
 */
#include "canvas/Symmetry.h"

#include "canvas/tests/PlacementState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace mapwright;

using Points = std::vector<PlanePoint>;

TEST(Symmetry, ImagesOfEachMode) {
    struct Case {
        Symmetry mode;
        PlanePoint point;
        Points images;
    };
    const Case cases[] = {
        {Symmetry::Off, {1000, 300}, {{1000, 300}}},
        {Symmetry::MirrorLeftRight, {1000, 300}, {{1000, 300}, {-1000, 300}}},
        {Symmetry::MirrorTopBottom, {1000, 300}, {{1000, 300}, {1000, -300}}},
        {Symmetry::Rotational2, {1000, 300}, {{1000, 300}, {-1000, -300}}},
        // Turning clockwise on the map, where Y grows downward: right, then down.
        {Symmetry::Rotational4, {1000, 300}, {{1000, 300}, {-300, 1000}, {-1000, -300}, {300, -1000}}},
        {Symmetry::Rotational3, {1000, 300}, {{1000, 300}, {-760, 716}, {-240, -1016}}},
        {Symmetry::Rotational5,
         {1000, 300},
         {{1000, 300}, {24, 1044}, {-985, 345}, {-633, -830}, {594, -858}}},
        {Symmetry::Rotational6,
         {1000, 300},
         {{1000, 300}, {240, 1016}, {-760, 716}, {-1000, -300}, {-240, -1016}, {760, -716}}},
        // Halves round away from zero on every turn alike.
        {Symmetry::Rotational3, {3, 0}, {{3, 0}, {-2, 3}, {-2, -3}}},
        {Symmetry::Rotational6, {1, 0}, {{1, 0}, {1, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {1, -1}}},
        {Symmetry::Rotational6, {-1, 0}, {{-1, 0}, {-1, -1}, {1, -1}, {1, 0}, {1, 1}, {-1, 1}}},
        // Beyond 32 bits without overflow; quarter turns stay exact.
        {Symmetry::Rotational4,
         {2147483647, -2147483648LL},
         {{2147483647, -2147483648LL},
          {2147483648LL, 2147483647},
          {-2147483647, 2147483648LL},
          {-2147483648LL, -2147483647}}},
        {Symmetry::Rotational5, {0, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // The mode's number indexes the captions, so their order has to match the enumeration.
        SCOPED_TRACE(symmetryCaptions()[static_cast<std::size_t>(c.mode)] + " of " +
                     std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        const Points images = symmetryImages(c.mode, c.point);
        // A wrong count must end the test here, because the loop indexes the expected images by
        // the actual ones.
        ASSERT_EQ(images.size(), c.images.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].x, c.images[i].x) << "image " << i;
            EXPECT_EQ(images[i].y, c.images[i].y) << "image " << i;
        }
    }
}

// Both coordinates are held to the bound separately, so the playing area is a square and its
// corners count as inside.
TEST(Symmetry, InnerBoundsIncludeTheirEdge) {
    EXPECT_TRUE(insideInnerBounds({50000, -50000}, 50000));
    EXPECT_TRUE(insideInnerBounds({0, 0}, 50000));
    EXPECT_FALSE(insideInnerBounds({50001, 0}, 50000));
    EXPECT_FALSE(insideInnerBounds({0, -50001}, 50000));
    // The coordinate is -2 to the power 33, whose low 32 bits are all zero: a comparison cut to 32
    // bits would take it for the centre and call it inside.
    EXPECT_FALSE(insideInnerBounds({-2147483648LL * 4, 0}, 2147483647));
}

namespace {

using test::kGround;

// The state behind one click, starting at X 1000, Y 300, Z -40. The inputs point at this object's
// own options, so a click that raises "Players" changes the value the tests look up.
struct Map : test::PlacementState {
    Map() : PlacementState({1000, 300, -40}) { inputs.options = &options; }
    std::vector<std::string> keys() const {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < document.size(); ++i)
            keys.emplace_back(document.key(i));
        return keys;
    }
    // Centres in the order the marks were painted, which shows the order of the images as well as
    // their places.
    std::vector<PixelPosition> markCentres() const {
        std::vector<PixelPosition> centres;
        for (const Mark& mark : canvas.marks.marks())
            centres.push_back(mark.centre);
        return centres;
    }
};

} // namespace

// Under a rotation the image's index becomes the player's number, in the player's id, the start
// point's name and the row keys. Start points are written X, Z, Y, so the height -40 stands in the
// middle and stays the same while X and Y turn.
TEST(Symmetry, FourFoldPlayersPlacePlayer0To3WithTheirOwnStatements) {
    Map map;
    map.tools.players = true;
    map.players.selectPlayer(5); // the list's choice does not count around the map
    map.players.setValue("name", "\"Hiigaran\"");
    // This click runs before the symmetry is set and places a single player. Clearing the document
    // removes its rows, but its counter step and its mark remain, which is why the counter reaches
    // 5 and the first mark centre appears twice below.
    const PlacementResult result = map.click();
    map.inputs.symmetry = Symmetry::Rotational4;
    EXPECT_FALSE(result.playersRaised);
    map.document.clear();

    const PlacementResult around = map.click();
    EXPECT_EQ(map.document.rows(),
              (std::vector<std::string>{
                  "Player0=player[0]={id=0,name=\"Hiigaran\",resources=1500,raceID=2,startPos=0,}",
                  "Player0point=addPoint(\"StartPos0\",{1000,-40,300},{0,0,0})",
                  "Player1=player[1]={id=1,name=\"Hiigaran\",resources=1500,raceID=2,startPos=1,}",
                  "Player1point=addPoint(\"StartPos1\",{-300,-40,1000},{0,0,0})",
                  "Player2=player[2]={id=2,name=\"Hiigaran\",resources=1500,raceID=2,startPos=2,}",
                  "Player2point=addPoint(\"StartPos2\",{-1000,-40,-300},{0,0,0})",
                  "Player3=player[3]={id=3,name=\"Hiigaran\",resources=1500,raceID=2,startPos=3,}",
                  "Player3point=addPoint(\"StartPos3\",{300,-40,-1000},{0,0,0})",
              }));
    // The selection and its parameters are left as they were.
    EXPECT_EQ(map.players.selectedPlayer(), 5);
    EXPECT_EQ(map.players.lookup("id"), "5");
    // Option "Players" (2 by default) rises to 4, and the log says so.
    EXPECT_TRUE(around.playersRaised);
    EXPECT_EQ(map.options.lookup("Players"), "4");
    EXPECT_EQ(map.log.lines().back(), "Players set to 4 for 4 start points");
    // One counter step and one mark per image, the marks turned around the picture's middle.
    EXPECT_EQ(map.counter.value(), 5);
    // Marks turn from the pointer's pixel, not from the map position. The pixel (450, 120) is
    // (150, -180) from the middle (300, 300); a quarter turn makes that (180, 150), so the next
    // mark is at (480, 450).
    EXPECT_EQ(map.markCentres(),
              (std::vector<PixelPosition>{{450, 120}, {450, 120}, {480, 450}, {150, 480}, {120, 150}}));
    EXPECT_EQ(around.pixelText, "X: 450   Y: 120");
    // The pointer's pixel is kept although the last mark painted belongs to another image.
    EXPECT_EQ(map.canvas.pixel, (PixelPosition{450, 120}));

    // Placing again replaces the four players; a higher count stays.
    map.options.setValue("Players", "6");
    const PlacementResult again = map.click();
    EXPECT_FALSE(again.playersRaised);
    EXPECT_EQ(map.options.lookup("Players"), "6");
    EXPECT_EQ(map.document.size(), 8u);
}

// A mirror leaves the selected player in the list in charge: player 1 is written once at the point
// itself, while the asteroid tool writes a row for both places. As no start points are added,
// "Players" stays at 2.
TEST(Symmetry, MirrorsRepeatEverythingButThePlayers) {
    Map map;
    map.tools.players = true;
    map.tools.asteroidAdd = true;
    map.players.selectPlayer(1);
    map.inputs.symmetry = Symmetry::MirrorLeftRight;
    map.click();
    EXPECT_EQ(map.document.rows(),
              (std::vector<std::string>{
                  "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
                  "Player1point=addPoint(\"StartPos1\",{1000,-40,300},{0,0,0})",
                  "asteroidADD=asteroidAdd(1000,300,-40,",
                  "asteroidADD=asteroidAdd(-1000,300,-40,",
              }));
    EXPECT_EQ(map.options.lookup("Players"), "2");
}

// Each image of the local tool writes a definition and then the statement that uses it, so the
// statements are rows 1 and 3. The object ID advances between images, giving hgn_scout1 and
// hgn_scout2; a shared name would make the second definition replace the first in Lua.
TEST(Symmetry, ASymmetricBrushTickPlacesEveryImageWithItsOwnNames) {
    Map map;
    map.tools.local = true;
    // The type is looked up by its text, so the test doesn't depend on its place in the list;
    // typeClicked then applies the selection.
    for (int i = 0; i < map.local.types().count(); ++i)
        if (map.local.types().at(i) == "hgn_scout")
            map.local.types().select(i);
    map.local.typeClicked();
    map.inputs.kind = PlacementKind::BrushTick;
    map.inputs.symmetry = Symmetry::MirrorTopBottom;
    map.click();
    ASSERT_EQ(map.document.size(), 4u);
    EXPECT_EQ(map.document.value(1), "asteroidAdd(1000,300,-40,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)");
    EXPECT_EQ(map.document.value(3), "asteroidAdd(1000,-300,-40,\"Box\",hgn_scout2, 0, 0, 0, 0, 0)");
    EXPECT_EQ(map.local.idLabel(), "local function, object ID = 2");
    EXPECT_EQ(map.markCentres(), (std::vector<PixelPosition>{{450, 120}, {450, 480}}));
}

// With the bound at 50000, the 60-degree turn of (45000, 45000) is about (-16471, 61471) and lies
// outside. The turns by 120, 240 and 300 degrees also have a coordinate of size 61471, so only the
// point and its half turn remain. The counter moves for placed images alone.
TEST(Symmetry, ImagesOutsideTheInnerBoundsAreLeftOutAndToldOnce) {
    Map map;
    map.tools.asteroidAdd = true;
    map.position = {45000, 45000, 0};
    map.inputs.symmetry = Symmetry::Rotational6;
    const PlacementResult result = map.click();
    EXPECT_EQ(result.imagesOutside, 4);
    EXPECT_EQ(map.document.rows(), (std::vector<std::string>{"asteroidADD=asteroidAdd(45000,45000,0,",
                                                             "asteroidADD=asteroidAdd(-45000,-45000,0,"}));
    EXPECT_EQ(std::count(map.log.lines().begin(), map.log.lines().end(),
                         "Symmetry: 4 images lie outside the playing area and are not placed"),
              1);
    EXPECT_EQ(map.counter.value(), 2);

    // Later ticks of a stroke that already told it stay quiet.
    const auto lines = map.log.lines().size();
    // Only the message is silenced; the four images are still left out, so the log grows by two
    // lines for each of the two placed.
    map.inputs.tellOutside = false;
    map.click();
    EXPECT_EQ(map.log.lines().size(), lines + 4); // counter and "Add Object" for both placed images

    // The point itself is held to the bounds as its images are.
    map.position = {60000, 100, 0};
    map.inputs.symmetry = Symmetry::MirrorTopBottom;
    map.inputs.tellOutside = true;
    map.document.clear();
    const PlacementResult beyond = map.click();
    // The point's own copy is reported by ownOutside and is not part of imagesOutside, which
    // therefore counts 1 although both places are beyond the edge.
    EXPECT_TRUE(beyond.ownOutside);
    EXPECT_EQ(beyond.imagesOutside, 1);
    EXPECT_TRUE(map.document.rows().empty());
    EXPECT_EQ(beyond.notice, "Outside the playing area: nothing placed; "
                             "Symmetry: 1 image lies outside the playing area and is not placed");
}

// Images are compared after rounding, and equal ones count as a single place: one row, one counter
// step and one mark. One unit off the axis is enough for two places, as Y 1 mirrors to -1.
TEST(Symmetry, ImagesThatRoundToOnePlaceArePlacedOnce) {
    struct Case {
        const char* what;
        Symmetry mode;
        MapPosition at;
        std::size_t rows;
    };
    const Case cases[] = {
        {"4-fold at the centre", Symmetry::Rotational4, {0, 0, 0}, 1},
        {"5-fold at the centre", Symmetry::Rotational5, {0, 0, 0}, 1},
        {"Mirror L-R on its axis", Symmetry::MirrorLeftRight, {0, 300, 0}, 1},
        {"Mirror T-B on its axis", Symmetry::MirrorTopBottom, {1000, 0, 0}, 1},
        {"Mirror T-B off its axis", Symmetry::MirrorTopBottom, {1000, 1, 0}, 2},
        {"2-fold off the centre", Symmetry::Rotational2, {0, 1, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Map map;
        map.tools.ringAdd = true;
        map.position = c.at;
        map.inputs.symmetry = c.mode;
        const PlacementResult result = map.click();
        EXPECT_EQ(map.document.size(), c.rows);
        EXPECT_EQ(map.counter.value(), static_cast<std::int32_t>(c.rows));
        EXPECT_EQ(map.canvas.marks.size(), c.rows);
        // A dropped duplicate is not reported as left out, since its place did get an object.
        EXPECT_FALSE(result.leftOut());
    }

    // Four ticks of a stroke along a mirror's axis add four rows, not eight.
    Map map;
    map.tools.asteroidAdd = true;
    map.position = {0, 2000, 0};
    map.inputs.symmetry = Symmetry::MirrorLeftRight;
    map.inputs.kind = PlacementKind::BrushTick;
    // Duplicates are dropped within one tick only. Ticks at an unchanged position still add their
    // own row each, so four ticks give four.
    for (int tick = 0; tick < 4; ++tick)
        map.click();
    EXPECT_EQ(map.document.size(), 4u);

    // Rotational players at the centre: one start point, and "Players" stays above it.
    Map centre;
    centre.tools.players = true;
    centre.position = {0, 0, 0};
    centre.inputs.symmetry = Symmetry::Rotational4;
    const PlacementResult players = centre.click();
    EXPECT_EQ(centre.keys(), (std::vector<std::string>{"Player0", "Player0point"}));
    // The number of distinct start points decides, not the number of turns: one is below the 2
    // already set.
    EXPECT_FALSE(players.playersRaised);
    EXPECT_EQ(centre.options.lookup("Players"), "2");
}

// The 120-degree turn of (-45000, -45000) is about (61471, -16471), beyond the bound of 50000. One
// such start point withholds all players, as a partial set would leave a gap in their numbers,
// whereas the asteroid tool just skips the images outside.
TEST(Symmetry, PlayersAreAllPlacedOrNoneWhenAStartPointWouldLieOutside) {
    Map map;
    map.tools.players = true;
    map.tools.asteroidAdd = true;
    map.position = {-45000, -45000, 0}; // near the top-left corner
    map.inputs.symmetry = Symmetry::Rotational3;
    const PlacementResult result = map.click();
    EXPECT_TRUE(result.playersLeftOut);
    EXPECT_FALSE(result.playersRaised);
    EXPECT_EQ(map.options.lookup("Players"), "2");
    // The other tools still place at the places inside.
    EXPECT_EQ(map.keys(), (std::vector<std::string>{"asteroidADD"}));
    EXPECT_NE(std::find(map.log.lines().begin(), map.log.lines().end(),
                        "Symmetry: a start point would lie outside the playing area, so no players are placed"),
              map.log.lines().end());
    ASSERT_TRUE(result.notice);
    EXPECT_NE(result.notice->find("no players are placed"), std::string::npos);

    // Inside, three start points raise "Players" from 2 to 3.
    map.document.clear();
    // The turns of (20000, 0) are about (-10000, 17321) and (-10000, -17321), so all three places
    // fit.
    map.position = {20000, 0, 0};
    const PlacementResult inside = map.click();
    EXPECT_TRUE(inside.playersRaised);
    EXPECT_EQ(map.options.lookup("Players"), "3");
    EXPECT_EQ(map.document.size(), 9u); // three players, three start points, three objects
}

TEST(Symmetry, NothingIsPlacedOutsideTheInnerBounds) {
    // Without symmetry: a stroke that leaves the map places nothing there, and says so once.
    Map map;
    map.tools.ringAdd = true;
    map.position = {96833, 0, 91000};
    map.inputs.kind = PlacementKind::BrushTick;
    const PlacementResult first = map.click();
    EXPECT_TRUE(first.ownOutside);
    EXPECT_FALSE(first.painted);
    EXPECT_EQ(first.notice, "Outside the playing area: nothing placed");
    map.inputs.tellOutside = false;
    // With telling switched off the click returns no notice and adds no log line, which keeps the
    // count below at 1.
    EXPECT_FALSE(map.click().notice);
    EXPECT_TRUE(map.document.rows().empty());
    EXPECT_EQ(map.counter.value(), 0);
    EXPECT_EQ(map.canvas.marks.size(), 0u);
    EXPECT_EQ(std::count(map.log.lines().begin(), map.log.lines().end(),
                         "Outside the playing area: nothing placed"),
              1);

    // The edge itself is inside.
    map.position = {-50000, 50000, 0};
    EXPECT_FALSE(map.click().leftOut());
    EXPECT_EQ(map.document.size(), 1u);

    // In x10 mode the map spans ten times the level size, and so does the rule.
    map.inputs.x10 = true;
    // The bound is now 500000: -499990 is just inside and 500010 just outside. The document thus
    // ends with two rows, one from the edge and one from this position.
    map.position = {96830, -499990, 0};
    EXPECT_FALSE(map.click().leftOut());
    map.position = {500010, 0, 0};
    EXPECT_TRUE(map.click().ownOutside);
    EXPECT_EQ(map.document.size(), 2u);

    // The own copy beyond the edge, two of its 5-fold turns inside: only those two are placed.
    Map rotated;
    // The turns of (0, 60000) by 72 and 288 degrees have X near -57063 and 57063 and are outside.
    // Those by 144 and 216 degrees give (-35267, -48541) and (35267, -48541), which are inside, so
    // a point beyond the edge can still have images to place.
    rotated.tools.asteroidAdd = true;
    rotated.position = {0, 60000, 0};
    rotated.inputs.symmetry = Symmetry::Rotational5;
    const PlacementResult turned = rotated.click();
    EXPECT_TRUE(turned.ownOutside);
    EXPECT_EQ(turned.imagesOutside, 2);
    EXPECT_TRUE(turned.painted);
    EXPECT_FALSE(turned.pixelText); // the status bar's pixel is the pointer's, which got no mark
    EXPECT_EQ(rotated.document.rows(), (std::vector<std::string>{"asteroidADD=asteroidAdd(-35267,-48541,0,",
                                                                 "asteroidADD=asteroidAdd(35267,-48541,0,"}));
    EXPECT_EQ(rotated.counter.value(), 2);
}

// A rotation adds its share of the circle for each step and wraps at 360: 300 + 3 x 90 = 570
// becomes 210. Left-right mirroring gives 360 minus the angle, and top-bottom 180 minus the angle,
// so 270 goes to -90 and wraps back to 270. Results stay in 0 to 359.
TEST(Symmetry, TurnedAndMirroredDustCloudsTurnTheirAngle) {
    EXPECT_EQ(imageAngle(Symmetry::Rotational4, 0, 30), 30);
    EXPECT_EQ(imageAngle(Symmetry::Rotational4, 3, 300), 210);
    EXPECT_EQ(imageAngle(Symmetry::Rotational6, 5, 359), 299);
    EXPECT_EQ(imageAngle(Symmetry::MirrorLeftRight, 1, 30), 330);
    EXPECT_EQ(imageAngle(Symmetry::MirrorLeftRight, 1, 0), 0);
    EXPECT_EQ(imageAngle(Symmetry::MirrorTopBottom, 1, 30), 150);
    EXPECT_EQ(imageAngle(Symmetry::MirrorTopBottom, 1, 270), 270);

    // The angle is the last argument but one, so it is cut out between the row's last two commas.
    const auto angleOf = [](const std::string& row) {
        const std::size_t end = row.rfind(',');
        const std::size_t start = row.rfind(',', end - 1) + 1;
        return std::stoi(row.substr(start, end - start));
    };
    Map map;
    map.tools.ringAdd = true;
    map.features.chooseKind(FeatureKind::DustCloud, map.log);
    map.features.newDustAngle();
    // The angle is kept before the click, because a plain click uses the one already drawn; the
    // point itself gets it unchanged and each image adds 90 degrees.
    const int own = map.features.dustAngle();
    map.inputs.symmetry = Symmetry::Rotational4;
    map.click();
    ASSERT_EQ(map.document.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(angleOf(std::string(map.document.value(i))), (own + 90 * static_cast<int>(i)) % 360) << "image " << i;

    // A brush tick draws one angle for all its copies.
    map.document.clear();
    map.inputs.kind = PlacementKind::BrushTick;
    map.inputs.symmetry = Symmetry::MirrorLeftRight;
    map.click();
    // Here the angle is read after the click, since the tick itself draws a new one. The outer
    // remainder below covers a draw of 0, whose mirror is 0 and not 360.
    const int drawn = map.features.dustAngle();
    ASSERT_EQ(map.document.size(), 2u);
    EXPECT_EQ(angleOf(std::string(map.document.value(0))), drawn);
    EXPECT_EQ(angleOf(std::string(map.document.value(1))), (360 - drawn) % 360);
}
