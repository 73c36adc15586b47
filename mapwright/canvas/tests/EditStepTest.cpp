#include "canvas/EditRecorder.h"

#include "canvas/tests/PlacementState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace mapwright;

namespace {

using test::kGround;

// The shared state a step changes, with a map placement over it.
struct Map : test::PlacementState {
    EditRecorder recorder{{document, counter, canvas, &options}};

    std::unique_ptr<EditStep> record(const std::function<void()>& change) {
        recorder.begin("step");
        change();
        return recorder.finish();
    }
};

// Everything a step must put back.
struct Snapshot {
    std::vector<std::string> rows;
    CounterState counter;
    std::vector<Mark> marks;
    std::vector<Pixel> picture;

    explicit Snapshot(const Map& map)
        : rows(map.document.rows()), counter{map.counter.value(), map.counter.idText()},
          marks(map.canvas.marks.marks()),
          picture(map.canvas.picture.data(), map.canvas.picture.data() + std::size_t{600} * 600) {}
    bool operator==(const Snapshot&) const = default;
};

void PrintTo(const Snapshot& s, std::ostream* os) {
    *os << s.rows.size() << " rows, counter " << s.counter.value << ", " << s.marks.size() << " marks";
}

// A document with a few rows, a counter and marks already in place.
void prepare(Map& map) {
    map.tools.asteroidAdd = true;
    map.click();
    map.tools.asteroidAdd = false;
    map.document.appendLine("ringADD=addPebble(\"Pebble_0\",{1,2,3},0,0,0)");
    map.document.appendLine("");
    map.document.appendLine("Nebula=addNebula(\"n\")");
    map.players.selectPlayer(2);
    placePlayer(map.document, map.log, map.players, 5, 6, 7);
    map.document.appendLine("local=after the player");
}

} // namespace

TEST(EditStep, EveryKindOfChangeGoesBackAndComesAgain) {
    struct Case {
        const char* name;
        std::function<void(Map&)> change;
    };
    const Case cases[] = {
        {"a click with no tool: counter and mark", [](Map& m) { m.click(); }},
        {"a click with two tools",
         [](Map& m) {
             m.tools.ringAdd = m.tools.asteroidAdd = true;
             m.click();
         }},
        {"a player placed again: rows removed from the middle, two appended",
         [](Map& m) {
             m.tools.players = true;
             m.click();
         }},
        {"a placement filling the blank current row",
         [](Map& m) {
             m.document.setCurrentRow(2);
             m.tools.asteroidAdd = true;
             m.click();
         }},
        {"a frozen placement: the ID text only",
         [](Map& m) {
             m.counter.setIdText("Star");
             m.local.setFrozen(true);
             m.click();
         }},
        {"Delete player", [](Map& m) { deletePlayer(m.document, m.players); }},
        {"Clear", [](Map& m) { m.document.clear(); }},
        {"Ctrl+Delete of a row", [](Map& m) { m.document.remove(1); }},
        {"the key edited in the grid", [](Map& m) { m.document.setKey(3, "nebula"); }},
        {"the value edited in the grid", [](Map& m) { m.document.setValue(0, "asteroidAdd(0,0,0,"); }},
        {"an object set merged",
         [](Map& m) {
             m.document.appendLines({"local=a", "", "asteroidADD=b"});
         }},
        {"a level opened",
         [](Map& m) {
             m.document.replaceAll({"Player0=player[0]={}", "x=y"});
         }},
        {"a local definition pasted", [](Map& m) { m.sink.appendRow("local", "definition"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map;
        prepare(map);
        const Snapshot before(map);
        auto step = map.record([&] { c.change(map); });
        ASSERT_NE(step, nullptr);
        const Snapshot after(map);
        ASSERT_NE(before, after);

        EditedState state{map.document, map.counter, map.canvas};
        step->undo(state);
        EXPECT_EQ(Snapshot(map), before);
        step->redo(state);
        EXPECT_EQ(Snapshot(map), after);
        step->undo(state);
        EXPECT_EQ(Snapshot(map), before);
    }
}

TEST(EditStep, NothingChangedRecordsNoStep) {
    Map map;
    prepare(map);
    EXPECT_EQ(map.record([&] {
        map.players.clearSelection();
        deletePlayer(map.document, map.players);
    }),
              nullptr);
    map.document.clear();
    EXPECT_EQ(map.record([&] { map.document.clear(); }), nullptr);
}

TEST(EditStep, StepsGoBackInTurnAndARedoWritesTheSameNames) {
    Map map;
    map.tools.local = true;
    for (int i = 0; i < map.local.types().count(); ++i)
        if (map.local.types().at(i) == "hgn_scout")
            map.local.types().select(i);
    map.local.typeClicked();
    auto first = map.record([&] { map.click(); });
    const Snapshot afterFirst(map);
    auto second = map.record([&] { map.click(); });
    const std::vector<std::string> named = map.document.rows();
    EditedState state{map.document, map.counter, map.canvas};

    second->undo(state);
    EXPECT_EQ(Snapshot(map), afterFirst);
    EXPECT_EQ(map.counter.value(), 1);
    second->redo(state);
    EXPECT_EQ(map.document.rows(), named);
    EXPECT_EQ(map.counter.value(), 2);
    second->undo(state);
    first->undo(state);
    EXPECT_TRUE(map.document.empty());
    EXPECT_TRUE(map.canvas.marks.marks().empty());
    EXPECT_EQ(map.counter.value(), 0);
    // Placing anew after the undo reuses the names the undone steps had.
    map.click();
    map.click();
    EXPECT_EQ(map.document.rows(), named);
}

TEST(EditStep, AStrokeGoesBackAsOneStep) {
    Map map;
    map.tools.asteroidAdd = true;
    map.inputs.kind = PlacementKind::BrushTick;
    const Snapshot before(map);
    auto stroke = map.record([&] { map.click(); });
    for (int tick = 0; tick < 4; ++tick) {
        map.inputs.pointer.x += 10;
        map.position.x += 500;
        auto next = map.record([&] { map.click(); });
        stroke->append(std::move(*next));
    }
    const Snapshot after(map);
    EXPECT_EQ(map.document.size(), 5u);
    EXPECT_EQ(map.canvas.marks.size(), 5u);
    EditedState state{map.document, map.counter, map.canvas};
    stroke->undo(state);
    EXPECT_EQ(Snapshot(map), before);
    stroke->redo(state);
    EXPECT_EQ(Snapshot(map), after);
}

TEST(EditStep, UndoAfterClearBringsTheRowsBackAndThenTheEarlierPlacementGoes) {
    Map map;
    map.tools.asteroidAdd = true;
    auto place = map.record([&] { map.click(); });
    const Snapshot placed(map);
    auto clear = map.record([&] { map.document.clear(); });
    EXPECT_TRUE(map.document.empty());
    EditedState state{map.document, map.counter, map.canvas};
    clear->undo(state);
    EXPECT_EQ(Snapshot(map), placed);
    place->undo(state);
    EXPECT_TRUE(map.document.empty());
    EXPECT_TRUE(map.canvas.marks.marks().empty());
}

TEST(EditStep, ASymmetricPlacementGoesBackWholeWithTheRaisedPlayerCount) {
    Map map;
    map.tools.players = true;
    map.tools.asteroidAdd = true;
    map.inputs.symmetry = Symmetry::Rotational6;
    map.inputs.options = &map.options;
    const Snapshot before(map);
    auto step = map.record([&] { map.click(); });
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(map.document.size(), 18u);
    EXPECT_EQ(map.canvas.marks.size(), 6u);
    EXPECT_EQ(map.options.lookup("Players"), "6");
    EditedState state{map.document, map.counter, map.canvas, &map.options};
    step->undo(state);
    EXPECT_EQ(Snapshot(map), before);
    EXPECT_EQ(map.options.lookup("Players"), "2");
    step->redo(state);
    EXPECT_EQ(map.document.size(), 18u);
    EXPECT_EQ(map.options.lookup("Players"), "6");

    // A step that left the option alone leaves alone what the map maker typed since.
    auto later = map.record([&] { map.document.clear(); });
    map.options.setValue("Players", "3");
    later->undo(state);
    EXPECT_EQ(map.options.lookup("Players"), "3");
}

TEST(EditStep, MarksOfOtherOperationsStayWhereTheyAre) {
    Map map;
    map.canvas.addMark({10, 10}, 3, 0xFFFFFF); // a star, no step of its own
    auto step = map.record([&] { map.click(); });
    map.canvas.addMark({445, 118}, 8, 0xFFFFFF); // over the step's mark
    EditedState state{map.document, map.counter, map.canvas};
    // Only the step's square is repainted; it must match painting all afresh.
    const auto repaintedAll = [&map] {
        const std::vector<Pixel> shown(map.canvas.picture.data(), map.canvas.picture.data() + 600 * 600);
        map.canvas.redraw();
        return shown == std::vector<Pixel>(map.canvas.picture.data(), map.canvas.picture.data() + 600 * 600);
    };
    step->undo(state);
    ASSERT_EQ(map.canvas.marks.size(), 2u);
    EXPECT_TRUE(repaintedAll());
    EXPECT_EQ(map.canvas.picture.pixel(445, 118), 0xFFFFFFFFu);
    EXPECT_EQ(map.canvas.picture.pixel(458, 120), kGround);
    step->redo(state);
    ASSERT_EQ(map.canvas.marks.size(), 3u);
    EXPECT_TRUE(repaintedAll());
    // The star painted after the step still lies over the step's mark.
    EXPECT_EQ(map.canvas.picture.pixel(445, 118), 0xFFFFFFFFu);
    // The redone mark goes back between the stars, so the stars still paint over it.
    EXPECT_EQ(map.canvas.marks.marks()[1].centre, (PixelPosition{450, 120}));

    // A picture loaded meanwhile took every mark: the undo finds none to take.
    map.canvas.setPicture(MapRaster(600, 600, 0xFF202020));
    step->undo(state);
    EXPECT_TRUE(map.canvas.marks.marks().empty());
    EXPECT_EQ(map.canvas.picture.pixel(450, 120), 0xFF202020u);
}

TEST(EditStep, NestedRecordingsMakeOneStep) {
    Map map;
    map.recorder.begin("outer");
    map.recorder.begin("inner");
    map.click();
    EXPECT_EQ(map.recorder.finish(), nullptr);
    map.click();
    auto step = map.recorder.finish();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->name(), "outer");
    EXPECT_EQ(step->marks().size(), 2u);
    EXPECT_EQ(map.document.journal(), nullptr);
}

// An opened level changes many options; its step puts back exactly those and
// leaves an option typed since alone.
TEST(EditStep, OptionsAStepChangedGoBackByName) {
    Map map;
    map.options.assign({"Description=old", "Level Size=50000", "Glare=1"});
    auto step = map.record([&] {
        map.options.assign({"Description=new", "Level Size=50000", "Fog=0"});
        map.document.appendLine("Nebula=addNebula(\"n\")");
    });
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->optionChanges(), (std::vector<OptionChange>{{"Description", "old", "new"},
                                                                {"Glare", "1", std::nullopt},
                                                                {"Fog", std::nullopt, "0"}}));
    map.options.setValue("Level Size", "30000"); // typed after the step
    EditedState state{map.document, map.counter, map.canvas, &map.options};
    step->undo(state);
    EXPECT_EQ(map.options.rows(),
              (std::vector<std::string>{"Description=old", "Level Size=30000", "Glare=1"}));
    step->redo(state);
    EXPECT_EQ(map.options.rows(),
              (std::vector<std::string>{"Description=new", "Level Size=30000", "Fog=0"}));
    EXPECT_EQ(map.document.size(), 1u);
}

TEST(EditStep, AStepThatReplacesThePictureBringsBackTheMarksItDropped) {
    Map map;
    map.tools.asteroidAdd = true;
    auto older = map.record([&] { map.click(); });
    map.inputs.pointer = {100, 500};
    auto another = map.record([&] { map.click(); });
    const Snapshot before(map);
    ASSERT_EQ(before.marks.size(), 2u);

    // As an opened level does: a new background, then the marks of its objects.
    map.tools.asteroidAdd = false;
    const MapRaster opened(600, 600, 0xFF202020);
    auto open = map.record([&] {
        map.canvas.setPicture(opened);
        map.canvas.addMark({300, 300}, 5, 0x00FF00);
        map.document.appendLine("asteroidADD=from the level");
    });
    ASSERT_TRUE(open);
    const Snapshot after(map);

    open->undo(map.recorder.state());
    EXPECT_EQ(Snapshot(map), before);
    open->redo(map.recorder.state());
    EXPECT_EQ(Snapshot(map), after);

    // Going back past the opening and forward again redraws every mark, not only the redone step's.
    open->undo(map.recorder.state());
    another->undo(map.recorder.state());
    older->undo(map.recorder.state());
    older->redo(map.recorder.state());
    another->redo(map.recorder.state());
    EXPECT_EQ(Snapshot(map), before);

    // A picture loaded outside any step is not kept by the next step.
    map.canvas.setPicture(opened);
    map.tools.asteroidAdd = true;
    auto plain = map.record([&] { map.click(); });
    EXPECT_FALSE(plain->pictureChange());
}
