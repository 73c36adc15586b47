#include "session/PlacedObjects.h"

#include "canvas/StatementPosition.h"
#include "document/LevelScriptWriter.h"
#include "session/MapSession.h"

#include "platform/HostPath.h"
#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace mapwright {
namespace {

// The playing area a move must stay in, across and down from the middle.
constexpr std::int64_t kArea = 50000;

// The rows of a small level: objects of the three statement forms of the
// map tools (a table {X, Z, Y} and asteroidAdd's X, Y, Z), one near the ends
// of the number range, and a row placing nothing. The fixture's custom script
// places two pebbles more in a loop.
const std::vector<std::string> kRows = {
    "ringADD=addPebble(\"rock\",{1000,5,2000},0,0,0)",
    "ringADD=addAsteroid(\"Asteroid_3\",{-3000,0,4000},100,100,100,100,100)",
    "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
    "ringADD=addPebble(\"rock\",{2147000000,0,-2147000000},0,0,0)",
    "asteroidADD=asteroidAdd(5000,-2500,7,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)",
};
constexpr std::size_t kNone = LevelObject::kNoRow;
// The objects in the order the level places them: the script's two (its
// first at 1000, 0), then the rows'.
const std::vector<std::size_t> kObjectRows = {kNone, kNone, 0, 1, 3, 4};
constexpr std::size_t kScriptPebble = 0;

struct PlacedObjectsTest : testing::Test {
    platform::test::TempFolder folder;
    platform::test::RecordingReporter reporter;
    MapSession session;
    PlacedObjects placed{session};
    // The steps recorded since the level was last read afresh, by name.
    std::vector<std::string> steps;
    Subscription recorded = session.history.recorded.subscribe([this] { steps.push_back(session.history.undoName()); });

    PlacedObjectsTest() {
        session.reporter = &reporter;
        session.derived.deriveLevelSize(session.options);
        folder.write("scripts/scenery.txt",
                     "for i = 1, 2 do\r\n  addPebble(\"rock\", {i * 1000, 0, 0}, 0, 0, 0)  \r\nend\r\n");
        platform::setCurrentFolder("scripts");
    }

    // The level generated from the document as "Generate Level" would, and its objects read.
    void generate() { ASSERT_TRUE(placed.generate(false, {{"scenery.txt", true}}, "")); }

    void generate(const std::vector<std::string>& rows) {
        session.document.appendLines(rows);
        generate();
        ASSERT_EQ(placed.objects().size(), kObjectRows.size());
    }

    // The small level read afresh, with no steps yet; its rows.
    std::vector<std::string> startOver() {
        session.document.clear();
        steps.clear();
        generate(kRows);
        return session.document.rows();
    }

    std::vector<std::optional<std::size_t>> rows() const {
        std::vector<std::optional<std::size_t>> found;
        for (std::size_t i = 0; i < placed.objects().size(); ++i)
            found.push_back(placed.rowOf(i));
        return found;
    }

    // Takes the last step back as the edit history does; the document
    // changed behind the objects' back.
    void undoLastStep() {
        ASSERT_FALSE(steps.empty());
        session.history.undo();
        placed.documentChanged();
    }

    // The object a row placed.
    static std::size_t objectOf(std::size_t row) {
        return static_cast<std::size_t>(std::find(kObjectRows.begin(), kObjectRows.end(), row) - kObjectRows.begin());
    }
};

TEST_F(PlacedObjectsTest, ReadsEachObjectWithTheRowThatPlacedIt) {
    generate(kRows);
    for (std::size_t i = 0; i < kObjectRows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto expected = kObjectRows[i] == kNone ? std::nullopt : std::optional(kObjectRows[i]);
        EXPECT_EQ(placed.rowOf(i), expected);
        EXPECT_TRUE(placed.visible(i));
        EXPECT_EQ(placed.objects()[i].movable, expected.has_value());
    }
    const auto at = [&](double x, double y) { return placed.nearest(x, y, 10); };
    EXPECT_EQ(at(1000, 2000), std::optional(objectOf(0)));
    EXPECT_EQ(at(1005, 1995), std::optional(objectOf(0)));
    EXPECT_EQ(at(1000, 0), std::optional<std::size_t>(kScriptPebble));
    EXPECT_EQ(at(1100, 2000), std::nullopt);
}

// A level that does not run shows no objects and the log says why; a level
// that cannot be generated leaves the objects as they were.
TEST_F(PlacedObjectsTest, ALevelThatDoesNotRunHasNoObjects) {
    generate(kRows);
    session.document.appendLine("ringADD=error(\"no such level\")");
    generate();
    EXPECT_TRUE(placed.objects().empty());
    ASSERT_FALSE(session.log.lines().empty());
    EXPECT_TRUE(session.log.lines().back().starts_with("Objects: the level does not run: ")) << session.log.lines().back();
    EXPECT_EQ(reporter.messages, std::vector<std::string>{});

    session.document.remove(session.document.size() - 1);
    generate();
    ASSERT_EQ(placed.objects().size(), kObjectRows.size());
    // A file that is there but cannot be read, as the writer's own test uses.
    EXPECT_FALSE(placed.generate(false, {{"/proc/self/mem", true}}, ""));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(placed.objects().size(), kObjectRows.size());
}

// An object follows its row while the row keeps its text, wherever edits put
// it; a row edited or removed takes its object off the map. The script's
// objects stay whatever happens to the rows.
TEST_F(PlacedObjectsTest, WhichRowPlacedAnObjectAfterEdits) {
    using Rows = std::vector<std::optional<std::size_t>>;
    const auto none = std::nullopt;
    struct Case {
        const char* name;
        std::function<void(LevelDocument&)> edit;
        Rows rows;
    };
    const Case cases[] = {
        {"untouched", [](LevelDocument&) {}, {none, none, 0, 1, 3, 4}},
        {"a row appended", [](LevelDocument& d) { d.appendLine("ringADD=addPebble(\"rock\",{0,0,0},0,0,0)"); },
         {none, none, 0, 1, 3, 4}},
        {"the first row removed", [](LevelDocument& d) { d.remove(0); }, {none, none, none, 0, 2, 3}},
        {"a row placing nothing removed", [](LevelDocument& d) { d.remove(2); }, {none, none, 0, 1, 2, 3}},
        {"the last row removed", [](LevelDocument& d) { d.remove(4); }, {none, none, 0, 1, 3, none}},
        {"two rows put in front", [](LevelDocument& d) { d.splice(0, 0, {"a=b", "c=d"}); }, {none, none, 2, 3, 5, 6}},
        {"a row's statement edited", [](LevelDocument& d) { d.setValue(1, "addAsteroid(\"Asteroid_3\",{0,0,0},1,1,1,1,1)"); },
         {none, none, 0, none, 3, 4}},
        {"a row's key edited", [](LevelDocument& d) { d.setKey(3, "pebbles"); }, {none, none, 0, 1, none, 4}},
        {"every row cleared", [](LevelDocument& d) { d.clear(); }, {none, none, none, none, none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startOver();
        // Asked once before the edit, so a stale look-up would show.
        ASSERT_EQ(rows(), (Rows{none, none, 0, 1, 3, 4}));
        c.edit(session.document);
        placed.documentChanged();
        EXPECT_EQ(rows(), c.rows);
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(placed.visible(i), c.rows[i].has_value() || kObjectRows[i] == kNone) << i;
        // Objects no longer in the document are not picked.
        EXPECT_EQ(placed.nearest(1000, 2000, 10), c.rows[objectOf(0)] ? std::optional(objectOf(0)) : std::nullopt);
    }
}

// Picked rows highlight their objects; the script's objects never are.
TEST_F(PlacedObjectsTest, PickedRowsHighlightTheirObjects) {
    generate(kRows);
    const std::vector<std::vector<std::size_t>> picks = {{}, {1}, {0, 2, 3}, {0, 1, 2, 3, 4}};
    for (const auto& pick : picks) {
        placed.highlightRows(pick);
        for (std::size_t i = 0; i < kObjectRows.size(); ++i)
            EXPECT_EQ(placed.highlighted(i), std::binary_search(pick.begin(), pick.end(), kObjectRows[i]))
                << "object " << i << " of " << pick.size() << " rows";
    }
    EXPECT_FALSE(placed.highlighted(kObjectRows.size()));
}

// Dragging an object moves its row, or every picked row when its row is among
// them, by the same step; a row's numbers stop at the ends of their range.
// Heights stay. One step "move", taken back whole.
TEST_F(PlacedObjectsTest, MovingRowsByTheGrabbedObjectsStep) {
    struct Case {
        const char* name;
        std::size_t grabbedRow;
        MapPosition to;
        std::vector<std::size_t> picked;
        // Row values afterwards, by row; empty: unchanged.
        std::vector<std::string> moved;
    };
    const Case cases[] = {
        {"its row alone", 0, {1500, 2500, 99}, {}, {"addPebble(\"rock\",{1500,5,2500},0,0,0)", "", "", "", ""}},
        {"its row when it is not picked", 1, {-2000, 4000, 0}, {0, 3},
         {"", "addAsteroid(\"Asteroid_3\",{-2000,0,4000},100,100,100,100,100)", "", "", ""}},
        {"every picked row, the row placing nothing left", 0, {2000, 1000, 0}, {0, 2, 4},
         {"addPebble(\"rock\",{2000,5,1000},0,0,0)", "", "", "",
          "asteroidAdd(6000,-3500,7,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)"}},
        {"to the playing area's edge", 1, {-3000 + 53000, 4000 - 54000, 0}, {1},
         {"", "addAsteroid(\"Asteroid_3\",{50000,0,-50000},100,100,100,100,100)", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = startOver();
        std::vector<double> zBefore;
        for (const LevelObject& object : placed.objects())
            zBefore.push_back(object.z);
        const std::size_t grabbed = objectOf(c.grabbedRow);
        EXPECT_TRUE(placed.moveRows(grabbed, c.to, c.picked, kArea));
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps.back(), "move");
        for (std::size_t row = 0; row < kRows.size(); ++row) {
            const std::string value = c.moved[row].empty() ? std::string(before[row].substr(before[row].find('=') + 1))
                                                           : c.moved[row];
            EXPECT_EQ(session.document.value(row), value) << row;
        }
        // The objects follow their rows to the new places, heights kept.
        for (std::size_t i = 0; i < kObjectRows.size(); ++i) {
            const std::size_t row = kObjectRows[i];
            if (row == kNone || c.moved[row].empty())
                continue;
            SCOPED_TRACE(i);
            const auto now = readStatementPosition(session.document.value(row));
            ASSERT_TRUE(now);
            const LevelObject& object = placed.objects()[i];
            EXPECT_EQ(placed.rowOf(i), std::optional(row));
            EXPECT_EQ(object.x, now->position.x);
            EXPECT_EQ(object.y, now->position.y);
            EXPECT_EQ(object.z, zBefore[i]);
            EXPECT_EQ(placed.nearest(object.x, object.y, 0), std::optional(i));
        }
        EXPECT_EQ(placed.objects()[grabbed].x, c.to.x);
        EXPECT_EQ(placed.objects()[grabbed].y, c.to.y);
        undoLastStep();
        EXPECT_EQ(session.document.rows(), before);
    }
}

// What cannot move writes nothing and records no step.
TEST_F(PlacedObjectsTest, WhatCannotMoveRecordsNoStep) {
    generate(kRows);
    // A row edited since is no longer the object's.
    session.document.setValue(1, "addAsteroid(\"Asteroid_3\",{0,0,0},1,1,1,1,1)");
    placed.documentChanged();
    const std::vector<std::string> before = session.document.rows();
    struct Case {
        const char* name;
        std::size_t object;
        MapPosition to;
        const char* why;
    };
    const Case cases[] = {
        {"a script's object", kScriptPebble, {5000, 5000, 1}, "Placed by a script: it cannot be moved here"},
        {"to where it is, or at its height", objectOf(0), {1000, 2000, 5}, ""},
        {"one whose row was edited", objectOf(1), {10, 10, 10},
         "Its row was changed since the level was generated: generate it again to move it"},
        // As a click there would place nothing; the picked rows go all or none.
        {"past the playing area's edge", objectOf(0), {50001, 2000, 0}, "Outside the playing area: nothing moved"},
        {"a picked row past the edge", objectOf(0), {1000 - 49000, 2000, 0}, "Outside the playing area: nothing moved"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(placed.moveRows(c.object, c.to, {0, 1, 3, 4}, kArea));
        EXPECT_EQ(placed.refusal(), c.why);
        if (c.object != objectOf(0)) {
            EXPECT_FALSE(placed.setHeight(c.object, c.to.z));
        }
    }
    EXPECT_EQ(session.document.rows(), before);
    EXPECT_TRUE(steps.empty());
}

// Raising an object writes the height into its row only, as the step "height".
TEST_F(PlacedObjectsTest, AHeightChangeRewritesTheRow) {
    struct Case {
        std::size_t row;
        std::int32_t z;
        const char* raised;
    };
    const Case cases[] = {
        {0, 30000, "addPebble(\"rock\",{1000,30000,2000},0,0,0)"},
        {1, -12, "addAsteroid(\"Asteroid_3\",{-3000,-12,4000},100,100,100,100,100)"},
        {4, 0, "asteroidAdd(5000,-2500,0,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raised);
        const std::vector<std::string> before = startOver();
        const std::size_t object = objectOf(c.row);
        ASSERT_TRUE(placed.setHeight(object, c.z));
        EXPECT_EQ(session.document.value(c.row), c.raised);
        EXPECT_EQ(placed.objects()[object].z, c.z);
        EXPECT_EQ(placed.rowOf(object), std::optional(c.row));
        for (std::size_t row = 0; row < before.size(); ++row)
            if (row != c.row) {
                EXPECT_EQ(session.document.text(row), before[row]);
            }
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps.back(), "height");
        undoLastStep();
        EXPECT_EQ(session.document.rows(), before);
    }
}

// Deleting picked rows removes them and their objects in one step "delete";
// the objects of later rows are renumbered, the script's kept.
TEST_F(PlacedObjectsTest, DeletingRowsRenumbersTheRest) {
    using Rows = std::vector<std::optional<std::size_t>>;
    const auto none = std::nullopt;
    struct Case {
        std::vector<std::size_t> deleted;
        Rows rows; // the objects left, by their rows
    };
    const Case cases[] = {
        {{0}, {none, none, 0, 2, 3}},
        {{1, 3}, {none, none, 0, 2}},
        {{2}, {none, none, 0, 1, 2, 3}},
        {{0, 1, 2, 3, 4}, {none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.deleted));
        const std::vector<std::string> before = startOver();
        ASSERT_TRUE(placed.deleteRows(c.deleted));
        EXPECT_EQ(session.document.size(), kRows.size() - c.deleted.size());
        EXPECT_EQ(rows(), c.rows);
        for (std::size_t i = 0; i < placed.objects().size(); ++i)
            if (c.rows[i]) {
                EXPECT_EQ(placed.objects()[i].row, *c.rows[i]) << i;
            }
        ASSERT_EQ(steps.size(), 1u);
        EXPECT_EQ(steps.back(), "delete");
        undoLastStep();
        EXPECT_EQ(session.document.rows(), before);
    }
    EXPECT_FALSE(placed.deleteRows({}));
}

// An object whose row was edited before the delete goes with the others; the
// objects kept stay highlighted as they were.
TEST_F(PlacedObjectsTest, ADeleteDropsObjectsOfRowsEditedBefore) {
    generate(kRows);
    placed.highlightRows({1, 4});
    session.document.setValue(3, "addPebble(\"rock\",{1,1,1},0,0,0)");
    placed.documentChanged();
    ASSERT_TRUE(placed.deleteRows({0}));
    EXPECT_EQ(rows(), (std::vector<std::optional<std::size_t>>{std::nullopt, std::nullopt, 0, 3}));
    std::vector<bool> highlighted;
    for (std::size_t i = 0; i < placed.objects().size(); ++i)
        highlighted.push_back(placed.highlighted(i));
    EXPECT_EQ(highlighted, (std::vector<bool>{false, false, true, true}));
}

TEST_F(PlacedObjectsTest, ToolTipsOfARowsObjectAndAScriptsObject) {
    generate(kRows);
    // The script's pebble line, as the generated level numbers it.
    const std::string& script = placed.script();
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(script.begin(), script.begin() + static_cast<std::ptrdiff_t>(script.find("{i * 1000")), '\n'));
    struct Case {
        std::size_t object;
        std::string tip;
    };
    const Case cases[] = {
        {objectOf(0), "ringADD (row 1): addPebble(\"rock\",{1000,5,2000},0,0,0)\npebble at X 1000, Y 2000, Z 5"},
        {objectOf(4), "asteroidADD (row 5): asteroidAdd(5000,-2500,7,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)\n"
            "object at X 5000, Y -2500, Z 7"},
        {kScriptPebble, "Generated .level line " + std::to_string(line) +
                            ": addPebble(\"rock\", {i * 1000, 0, 0}, 0, 0, 0)\npebble at X 1000, Y 0, Z 0\n"
                            "Placed by a script: it cannot be moved here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(placed.toolTip(c.object), c.tip);

    // A row moved by an edit names its row now.
    session.document.splice(0, 0, {"a=b"});
    placed.documentChanged();
    EXPECT_EQ(placed.toolTip(objectOf(0)), "ringADD (row 2): addPebble(\"rock\",{1000,5,2000},0,0,0)\npebble at X 1000, Y 2000, Z 5");
}

// A row's statement is shown without the blanks around it, and as written:
// nothing in it is taken for a place holder.
TEST_F(PlacedObjectsTest, ARowsStatementIsShownAsWritten) {
    session.document.appendLines({"a=b", "ringADD= \taddSquadron(\"Sq%1\",\"kus_scout\",{1,2,3},0,{0,0,0},1,0)\xA0 \r"});
    LevelObject object;
    object.kind = PlacedObject::Kind::Squadron;
    object.x = 1;
    object.y = 3;
    object.z = 2;
    object.row = 1;
    object.edition = session.document.edition(1);
    object.movable = true;
    placed.show({object}, "");
    EXPECT_EQ(placed.toolTip(0), "ringADD (row 2): addSquadron(\"Sq%1\",\"kus_scout\",{1,2,3},0,{0,0,0},1,0)\n"
                                 "squadron at X 1, Y 3, Z 2");
}

// The script's line of an object, wherever it lies in the text; positions
// are rounded to whole units, halves away from zero.
TEST_F(PlacedObjectsTest, AScriptObjectsLineAndPlace) {
    const std::string script = "first\n  second(\"%1\")\t\r\nthird";
    struct Case {
        std::size_t line;
        double x, y, z;
        std::string tip;
    };
    const std::string tail = "\nPlaced by a script: it cannot be moved here";
    const Case cases[] = {
        {1, 0, 0, 0, "Generated .level line 1: first\nring at X 0, Y 0, Z 0" + tail},
        {2, 2.5, -2.5, 0.49, "Generated .level line 2: second(\"%1\")\nring at X 3, Y -3, Z 0" + tail},
        {3, 1e9, -7.6, 0, "Generated .level line 3: third\nring at X 1000000000, Y -8, Z 0" + tail},
        {4, 0, 0, 0, "Generated .level line 4: \nring at X 0, Y 0, Z 0" + tail},
        {0, 0, 0, 0, "Generated .level line 0: \nring at X 0, Y 0, Z 0" + tail},
    };
    for (const Case& c : cases) {
        LevelObject object;
        object.kind = PlacedObject::Kind::Ring;
        object.x = c.x;
        object.y = c.y;
        object.z = c.z;
        object.line = c.line;
        placed.show({object}, script);
        EXPECT_EQ(placed.toolTip(0), c.tip);
    }
}

// After "Generate Level" the objects follow the rows changed since they were
// read and learn their lines in the new script: the same objects, rows and
// lines as reading the whole level. Rows that do not run alone, and other
// code, read the whole level.
TEST_F(PlacedObjectsTest, AGenerationReadsOnlyTheRowsChangedAndTheSameObjects) {
    const std::vector<ScriptListItem> scenery = {{"scenery.txt", true}};
    const auto point = [](int x) {
        return "Player0point=addPoint(\"StartPos0\",{" + std::to_string(x) + ",0,300},{0,0,0})";
    };
    struct Case {
        const char* edit;
        std::function<void(LevelDocument&)> change;
        std::vector<ScriptListItem> scripts;
        std::string editor;
    };
    const Case cases[] = {
        {"one row's numbers", [](LevelDocument& d) { d.setText(0, "ringADD=addPebble(\"rock\",{1500,5,2000},0,0,0)"); },
         scenery, ""},
        // Start points come before the script's section, so its lines move down.
        {"a start point added", [&](LevelDocument& d) { d.appendLine(point(100)); }, scenery, ""},
        {"two start points and a row gone",
         [&](LevelDocument& d) {
             d.appendLines({point(100), point(-100)});
             d.remove(1);
         },
         scenery, ""},
        {"a row over two lines", [](LevelDocument& d) { d.setText(4, "asteroidADD=asteroidAdd(1,2,3,\n\"Box\", rock, 0, 0, 0, 0, 0)"); },
         scenery, ""},
        {"other text in the script editor",
         [](LevelDocument& d) { d.setText(0, "ringADD=addPebble(\"rock\",{7,0,7},0,0,0)"); }, scenery,
         "-- notes"},
        {"a row reading what another row set",
         [](LevelDocument& d) { d.setText(0, "ringADD=addPebble(\"rock\",{player[0].resources,0,0},0,0,0)"); },
         scenery, ""},
        {"no script ticked", [](LevelDocument& d) { d.setText(0, "ringADD=addPebble(\"rock\",{1,1,1},0,0,0)"); },
         {}, ""},
    };
    const auto sorted = [](std::vector<LevelObject> objects) {
        const auto key = [](const LevelObject& o) {
            return std::tuple(o.row, o.line, o.x, o.y, o.z, o.size, static_cast<int>(o.kind), o.edition, o.movable);
        };
        std::sort(objects.begin(), objects.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
        std::vector<decltype(key(objects.front()))> keys;
        for (const LevelObject& o : objects)
            keys.push_back(key(o));
        return keys;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        startOver();
        c.change(session.document);
        placed.documentChanged();
        // Twice: after the edit, and again with nothing changed.
        for (int run = 0; run < 2; ++run) {
            LevelScriptWriter writer(session.options, session.derived, session.document);
            std::string editor = c.editor;
            writer.generate(false, c.scripts, editor);
            ASSERT_TRUE(placed.readGenerated(writer.script(), writer.origins(), false, c.scripts, c.editor));
            placed.noteCode(false, c.scripts, c.editor);
            PlacedObjects whole{session};
            ASSERT_TRUE(whole.read(writer.script(), writer.origins()));
            ASSERT_FALSE(whole.objects().empty());
            EXPECT_EQ(sorted(placed.objects()), sorted(whole.objects()));
            EXPECT_EQ(placed.script(), writer.script());
        }
    }
}

} // namespace
} // namespace mapwright
