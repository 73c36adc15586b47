/*
 * Checks how levelObjects ties each object a level places to the document row that wrote it, or to
 * no row when script code placed it. The first test takes the script and its origins from
 * LevelScriptWriter; the other two build both by hand, so that a row's call can be redefined or
 * its position be an expression. Origins mark where each stretch of the script begins, and an
 * object counts as a row's only if the row's own statement puts it where the text says. Being a
 * row's object is not enough to be movable: the position must also be written as plain numbers.
 */
#include "levelfile/LevelObjects.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include "platform/tests/TempFolder.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include <tuple>

namespace mapwright {
namespace {

using Kind = PlacedObject::Kind;

// A generated level whose rows place one object of each form the map tools
// write, with a ticked custom script placing two more.
TEST(LevelObjects, TracesEveryObjectToItsRowOrScript) {
    platform::test::TempFolder folder;
    std::filesystem::create_directories(folder.path() / "scripts");
    platform::setCurrentFolder("scripts");
    platform::writeFile("scenery.txt", "for i = 1, 2 do\r\n  addPebble(\"rock1\", {i * 1000, 0, 0}, 0, 0, 0)\r\nend\r\n");
    OptionStore options;
    DerivedValues derived;
    derived.deriveLevelSize(options);
    LevelDocument document;
    document.appendLines({
        "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,0,100},{0,0,0})",
        "local=local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\",type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}",
        "local=local M05_Nebula2={M05_Nebula2={class=\"Nebula\",kind=\"M05_Nebula2\",type=\"M05_Nebula\",color={1,1,1,1},size=7000,number=1,},}",
        "ringADD=ringAdd(100,200,300,5000,10)\r\n",
        "ringADD=addDustCloud(\"polySurface1\",\"dust\",{-9000,50,9000},{1,1,1,1},45,10000)",
        "ringADD=addPebble(\"rock1\",{1200,3000,-800},0,0,0)",
        "ringADD=addAsteroid(\"Asteroid_3\",{6000,0,6000},100,100,100,100,100)",
        "asteroidADD=asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)",
        "asteroidADD=asteroidAdd(1,2,3,\"Box\",M05_Nebula2,random(6000, 18000), random(6000, 18000), random(6000, 18000), random(0, 360), random(0, 360))",
        "asteroidADD=asteroidAdd(-1200,3400,0,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)\r\n",
        "Nebula=addNebula(\"Neb\",\"M05_Nebula\",{700,800,900},{1,1,1,1},0,25000)",
    });
    LevelScriptWriter writer(options, derived, document);
    std::string editor;
    writer.generate(false, {{"scenery.txt", true}}, editor);

    const std::vector<LevelObject> objects = levelObjects(writer.script(), writer.origins(), document);
    // The custom script's line in the generated level.
    const std::string& script = writer.script();
    // The objects of the loop report the line of the call and not of the "for", so the line is
    // found by counting the breaks before "{i * 1000" and adding one, as lines count from 1.
    const std::size_t scriptLine =
        1 + static_cast<std::size_t>(std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(script.find("{i * 1000")), '\n'));
    struct Expected {
        Kind kind;
        double x, y, z;
        std::size_t row;
    };
    // Marks the expected objects that come from the custom script and so belong to no row.
    constexpr std::size_t script_ = LevelObject::kNoRow;
    // Objects are listed in the order the generated level places them, with the ticked script's
    // pebbles between the start points and the rings. The last number is the index in the rows
    // above; rows 0, 2 and 3 only define a player and two locals. Calls that take a table give x,
    // z, y: {-20000,0,100} becomes x -20000, y 100, z 0. The ringAdd and asteroidAdd calls give x,
    // y, z as they stand.
    const Expected expected[] = {
        {Kind::StartPoint, -20000, 100, 0, 1},
        {Kind::Pebble, 1000, 0, 0, script_},
        {Kind::Pebble, 2000, 0, 0, script_},
        {Kind::Ring, 100, 200, 300, 4},
        {Kind::DustCloud, -9000, 9000, 50, 5},
        {Kind::Pebble, 1200, -800, 3000, 6},
        {Kind::Asteroid, 6000, 6000, 0, 7},
        {Kind::LocalSquadron, 5000, -2500, 0, 8},
        {Kind::LocalNebula, 1, 2, 3, 9},
        {Kind::Template, -1200, 3400, 0, 10},
        {Kind::Nebula, 700, 900, 800, 11},
    };
    // The loop indexes expected by the position in objects, so a different count has to stop the
    // test here.
    ASSERT_EQ(objects.size(), std::size(expected));
    for (std::size_t i = 0; i < objects.size(); ++i) {
        SCOPED_TRACE(i);
        const LevelObject& object = objects[i];
        EXPECT_EQ(object.kind, expected[i].kind);
        EXPECT_EQ(object.x, expected[i].x);
        EXPECT_EQ(object.y, expected[i].y);
        EXPECT_EQ(object.z, expected[i].z);
        EXPECT_EQ(object.row, expected[i].row);
        EXPECT_EQ(object.movable, expected[i].row != script_);
        // A row's object carries the edition of its row, which ties it to the row's present state;
        // an object without a row is known by its script line instead.
        if (object.row != script_)
            EXPECT_EQ(object.edition, document.edition(object.row));
        else
            EXPECT_EQ(object.line, scriptLine);
    }
    // The nebula's size comes from the local table its call names (size=7000 in row 3), as the
    // call itself holds only random arguments. The dust cloud's size is the last argument of its
    // own call.
    EXPECT_EQ(objects[8].size, 7000);
    EXPECT_EQ(objects[4].size, 10000);
}

// Only the object a row's own statement places where it says is the row's: a
// second call in the row, or a call redefined to place elsewhere, is the
// script's doing and cannot be moved.
TEST(LevelObjects, ARowPlacingElsewhereIsNotMovable) {
    LevelDocument document;
    // One row with two calls: the first, at x 10, is the row's object, the second, at x 99, is
    // not.
    document.appendLine("ringADD=addPebble(\"rock1\",{10,20,30},0,0,0) addPebble(\"rock1\",{99,20,30},0,0,0)");
    document.appendLine("ringADD=addAsteroid(\"rock2\",{1,2,3},0,0,0,0,0)");
    // Between the two rows the script replaces addAsteroid by a function that adds 5 to x, so row
    // 1 still says {1,2,3} but its object lands at x 6.
    const std::string script = std::string("function DetermChunk()\n") +
                               std::string(document.value(0)) + "\n"
                               "local place = addAsteroid\n"
                               "addAsteroid = function(t, p) place(t, {p[1] + 5, p[2], p[3]}) end\n" +
                               std::string(document.value(1)) + "\n"
                               "end\n";
    // Each origin holds from its offset up to the next one. The search for row 1 includes "rock2"
    // because addAsteroid alone would match the "local place" line first, and rfind takes the
    // closing "end" of DetermChunk, not the one inside the replacement function.
    const std::vector<ScriptOrigin> origins{
        {0, ScriptOrigin::Kind::Writer, 0},
        {script.find("addPebble"), ScriptOrigin::Kind::Row, 0},
        {script.find("local place"), ScriptOrigin::Kind::Writer, 0},
        {script.find("addAsteroid(\"rock2\""), ScriptOrigin::Kind::Row, 1},
        {script.rfind("end"), ScriptOrigin::Kind::Writer, 0},
    };
    const std::vector<LevelObject> objects = levelObjects(script, origins, document);
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].x, 10);
    EXPECT_EQ(objects[0].row, 0u);
    EXPECT_TRUE(objects[0].movable);
    EXPECT_EQ(objects[1].x, 99);
    EXPECT_EQ(objects[1].row, LevelObject::kNoRow);
    EXPECT_FALSE(objects[1].movable);
    EXPECT_EQ(objects[2].x, 6);
    EXPECT_EQ(objects[2].row, LevelObject::kNoRow);
    EXPECT_FALSE(objects[2].movable);
    EXPECT_EQ(objects[2].line, 4u); // the function's line
}

// A row whose position is constant expressions places its object itself:
// the object is the row's, to pick and select, but a drag cannot write over
// the expressions. One whose position the level works out is the script's.
TEST(LevelObjects, ARowAtAnExpressionPositionIsTheRowsButNotMovable) {
    LevelDocument document;
    document.appendLine("ringADD=addPebble(\"rock1\",{10000 + 5000, 0, -2 * 400},0,0,0)");
    document.appendLine("Player0point=addPoint(\"StartPos0\", {2056.3 * 0.6154, 0, 0}, {0, 0, 0})");
    document.appendLine("ringADD=addPebble(\"rock1\",{shift + 1, 0, 0},0,0,0)");
    // The global is set outside the rows, so the third row's {shift + 1, 0, 0} cannot be worked
    // out from its own text, although the level does place it.
    std::string script = "shift = 7\nfunction DetermChunk()\n";
    std::vector<ScriptOrigin> origins{{0, ScriptOrigin::Kind::Writer, 0}};
    for (std::size_t row = 0; row < document.size(); ++row) {
        // The offset is taken before the row's text is appended, so that the origin points at the
        // first character of the row. The Writer origin after the loop ends the last row's
        // stretch.
        origins.push_back({script.size(), ScriptOrigin::Kind::Row, row});
        script += std::string(document.value(row)) + "\n";
    }
    origins.push_back({script.size(), ScriptOrigin::Kind::Writer, 0});
    script += "end\n";
    const std::vector<LevelObject> objects = levelObjects(script, origins, document);
    ASSERT_EQ(objects.size(), 3u);
    // 10000 + 5000 gives x 15000, and -2 * 400, the third entry of the table, gives y -800.
    EXPECT_EQ(std::tuple(objects[0].x, objects[0].y, objects[0].row), std::tuple(15000.0, -800.0, std::size_t{0}));
    EXPECT_EQ(objects[1].row, 1u);
    EXPECT_EQ(objects[2].row, LevelObject::kNoRow);
    // The first two objects are held by their expressions, the third by having no row at all.
    for (const LevelObject& object : objects)
        EXPECT_FALSE(object.movable);
    EXPECT_EQ(objects[0].edition, document.edition(0));
}

} // namespace
} // namespace mapwright
