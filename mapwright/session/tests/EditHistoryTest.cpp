// The edit history through the session that records its steps.
#include "session/MapSession.h"

#include "platform/tests/RecordingReporter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

struct History : ::testing::Test {
    platform::test::RecordingReporter reporter;
    MapSession session;
    EditHistory& history = session.history;
    int row = 0;

    History() { session.reporter = &reporter; }

    // One row placed, as a click places it; a brush tick passes its stroke.
    void place(std::uint64_t stroke = 0) {
        session.recordStep(
            stroke ? "brush stroke" : "placement",
            [&] { session.document.append("ringADD", std::to_string(++row)); }, stroke);
    }
    Lines rows() const { return session.document.rows(); }
};

TEST_F(History, StepsGoBackAndComeAgainWithTheirNames) {
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.undoName(), "");
    place();
    session.recordStep("clear", [&] { session.document.clear(); });
    ASSERT_TRUE(rows().empty());
    EXPECT_EQ(history.undoName(), "clear");

    history.undo();
    EXPECT_EQ(rows(), Lines{"ringADD=1"});
    EXPECT_EQ(history.undoName(), "placement");
    EXPECT_EQ(history.redoName(), "clear");
    history.undo();
    EXPECT_TRUE(rows().empty());
    history.undo(); // nothing left: nothing happens
    history.redo();
    EXPECT_EQ(rows(), Lines{"ringADD=1"});

    // A new step drops the one taken back.
    place();
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.count(), 2u);
    EXPECT_EQ(rows(), (Lines{"ringADD=1", "ringADD=2"}));
}

TEST_F(History, BrushTicksOfOneStrokeFoldIntoOneStepExceptOntoTheSavePoint) {
    // Each letter is an event: c a click, 1 or 2 a tick of that stroke, s saved, u undo.
    struct Case {
        const char* events;
        std::size_t steps;
        std::size_t rowsAfterOneUndo;
    };
    for (const Case& c : std::vector<Case>{
             {"111", 1, 0},
             {"1121", 3, 3},
             {"cc", 2, 1},
             {"c1", 2, 1},
             {"11s1", 2, 2},
             {"1s11", 2, 1},
             {"11u1", 1, 0},
         }) {
        SCOPED_TRACE(c.events);
        MapSession s;
        s.reporter = &reporter;
        int n = 0;
        for (const char* e = c.events; *e; ++e) {
            if (*e == 's')
                s.history.markSaved();
            else if (*e == 'u')
                s.history.undo();
            else
                s.recordStep(
                    "step", [&] { s.document.append("ringADD", std::to_string(++n)); },
                    *e == 'c' ? 0 : static_cast<std::uint64_t>(*e - '0'));
        }
        EXPECT_EQ(s.history.count(), c.steps);
        s.history.undo();
        EXPECT_EQ(s.document.size(), c.rowsAfterOneUndo);
    }
}

TEST_F(History, TheSavePointFollowsSavesAndExportsOfWhatWasGenerated) {
    int flips = 0;
    auto title = history.unsavedChanged.subscribe([&] { ++flips; });
    EXPECT_FALSE(history.hasUnsavedChanges());
    place();
    EXPECT_TRUE(history.hasUnsavedChanges());
    history.undo();
    EXPECT_FALSE(history.hasUnsavedChanges()) << "back at the save point";
    history.redo();
    EXPECT_EQ(flips, 3);

    // An export saves only what the last generation showed.
    history.markExported();
    EXPECT_TRUE(history.hasUnsavedChanges());
    history.markGenerated();
    place();
    history.markExported();
    EXPECT_TRUE(history.hasUnsavedChanges()) << "a step came after the generation";
    history.markGenerated();
    history.markExported();
    EXPECT_FALSE(history.hasUnsavedChanges());
    history.markGenerated();
    history.undo();
    history.redo();
    history.markExported();
    EXPECT_FALSE(history.hasUnsavedChanges());
    EXPECT_EQ(flips, 6);

    // Saving as a set marks the point whatever was generated; a step taken
    // back past it and replaced loses the point for good.
    history.undo();
    history.markSaved();
    place();
    history.undo();
    EXPECT_FALSE(history.hasUnsavedChanges());
    history.undo();
    place();
    history.undo();
    history.redo();
    EXPECT_TRUE(history.hasUnsavedChanges());
}

TEST_F(History, TheViewsHearOfEveryStepKeptAndTakenBack) {
    Lines heard;
    auto kept = history.recorded.subscribe([&] { heard.push_back("recorded " + history.undoName()); });
    auto shown = history.undoneOrRedone.subscribe([&] { heard.push_back("shown " + history.redoName()); });
    auto options = session.optionsChanged.subscribe([&] { heard.push_back("options"); });
    place(4);
    place(4);
    history.undo();
    history.redo();
    // An event that changed nothing keeps no step.
    session.recordStep("nothing", [] {});
    EXPECT_EQ(heard, (Lines{"recorded brush stroke", "recorded brush stroke", "options", "shown brush stroke",
                            "options", "shown "}));
}

} // namespace
} // namespace mapwright
