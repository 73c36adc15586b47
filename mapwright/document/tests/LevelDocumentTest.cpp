#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/PlayerParameters.h"

#include <gtest/gtest.h>

#include <functional>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// Records what a view would be told, in order.
struct RecordingListener : LevelDocumentListener {
    Lines calls;
    void rowsAboutToBeInserted(std::size_t first, std::size_t last) override {
        calls.push_back("insert " + std::to_string(first) + "-" + std::to_string(last));
    }
    void rowsInserted() override { calls.push_back("inserted"); }
    void rowsAboutToBeRemoved(std::size_t first, std::size_t last) override {
        calls.push_back("remove " + std::to_string(first) + "-" + std::to_string(last));
    }
    void rowsRemoved() override { calls.push_back("removed"); }
    void rowChanged(std::size_t row) override { calls.push_back("changed " + std::to_string(row)); }
    void aboutToReset() override { calls.push_back("reset"); }
    void reset() override { calls.push_back("was reset"); }
};

TEST(LevelDocument, AppendFillsABlankCurrentRowOtherwiseGoesToTheEnd) {
    struct Case {
        const char* what;
        Lines rows;
        std::size_t current;
        Lines expected;
    };
    for (const Case& c : std::vector<Case>{
             {"empty document", {}, 0, {"local=x"}},
             {"blank current row", {"a=1", "", "b=2"}, 1, {"a=1", "local=x", "b=2"}},
             {"\"=\" is blank too", {"a=1", "="}, 1, {"a=1", "local=x"}},
             {"current row not blank", {"a=1", "", "b=2"}, 0, {"a=1", "", "b=2", "local=x"}},
             {"empty key, a value", {"=v"}, 0, {"=v", "local=x"}},
             {"current row beyond the end", {"a=1", ""}, 2, {"a=1", "", "local=x"}},
         }) {
        LevelDocument document;
        document.appendLines(c.rows);
        document.setCurrentRow(c.current);
        document.append("local", "x");
        EXPECT_EQ(document.rows(), c.expected) << c.what;
    }
}

TEST(LevelDocument, AppendLineFindDeleteClearAndWhatTheListenerHears) {
    LevelDocument document;
    RecordingListener listener;
    document.setListener(&listener);
    document.appendLines({"", "asteroidADD=addAsteroid(\"a\")\n"});
    document.appendLine("");
    document.append("Player0", "p");
    document.setKey(0, "player0");
    EXPECT_EQ(document.find("PLAYER0"), 0u);
    EXPECT_EQ(document.find("nothing"), std::nullopt);
    EXPECT_EQ(document.value(1), "addAsteroid(\"a\")\n");
    document.remove(1);
    EXPECT_EQ(document.rows(), (Lines{"player0=p", ""}));
    document.clear();
    EXPECT_TRUE(document.empty());
    EXPECT_EQ(listener.calls, (Lines{"insert 0-1", "inserted", "insert 2-2", "inserted", "changed 0",
                                     "changed 0", "remove 1-1", "removed", "reset", "was reset"}));
}

// Every way a row changes gives it a new edition, and only the rows changed
// get one: a reader that remembers rows by edition relies on both.
TEST(LevelDocument, EachChangeRenewsTheEditionsOfTheRowsItChangedOnly) {
    struct Case {
        const char* what;
        std::function<void(LevelDocument&)> change;
        // For each row after the change: the row it was before, or -1 for a new or changed row.
        std::vector<int> from;
    };
    for (const Case& c : std::vector<Case>{
             {"append", [](LevelDocument& d) { d.append("k", "v"); }, {0, 1, 2, -1}},
             {"append into a blank current row",
              [](LevelDocument& d) {
                  d.setText(1, "");
                  d.setCurrentRow(1);
                  d.append("k", "v");
              },
              {0, -1, 2}},
             {"append lines",
              [](LevelDocument& d) {
                  d.appendLines({"x=1", "y=2"});
              },
              {0, 1, 2, -1, -1}},
             {"remove", [](LevelDocument& d) { d.remove(1); }, {0, 2}},
             {"set key", [](LevelDocument& d) { d.setKey(2, "Local"); }, {0, 1, -1}},
             {"set value", [](LevelDocument& d) { d.setValue(0, "x"); }, {-1, 1, 2}},
             {"set the same text",
              [](LevelDocument& d) { d.setText(1, std::string(d.text(1))); },
              {0, -1, 2}},
             {"splice in place", [](LevelDocument& d) { d.splice(1, 1, {"n=1"}); }, {0, -1, 2}},
             {"splice in",
              [](LevelDocument& d) {
                  d.splice(1, 0, {"n=1", "n=2"});
              },
              {0, -1, -1, 1, 2}},
             {"splice out", [](LevelDocument& d) { d.splice(0, 2, {}); }, {2}},
             {"splice all", [](LevelDocument& d) { d.splice(0, 3, {"n=1"}); }, {-1}},
             {"replace all",
              [](LevelDocument& d) {
                  d.replaceAll({"a=1", "b=2", "c=3"});
              },
              {-1, -1, -1}},
             {"clear", [](LevelDocument& d) { d.clear(); }, {}},
         }) {
        LevelDocument document;
        document.appendLines({"a=1", "b=2", "c=3"});
        const auto before = document.editions();
        c.change(document);
        ASSERT_EQ(document.editions().size(), document.size()) << c.what;
        ASSERT_EQ(c.from.size(), document.size()) << c.what;
        for (std::size_t row = 0; row < document.size(); ++row) {
            if (c.from[row] >= 0) {
                EXPECT_EQ(document.edition(row), before[static_cast<std::size_t>(c.from[row])]) << c.what;
                continue;
            }
            for (const auto old : before)
                EXPECT_NE(document.edition(row), old) << c.what << ", row " << row;
            for (std::size_t other = 0; other < row; ++other)
                EXPECT_NE(document.edition(row), document.edition(other)) << c.what;
        }
    }
    // Editions are never shared between documents either.
    LevelDocument one;
    LevelDocument other;
    one.appendLine("a=1");
    other.appendLine("a=1");
    EXPECT_NE(one.edition(0), other.edition(0));
}

struct Players : ::testing::Test {
    LevelDocument document;
    Log log;
    PlayerParameters parameters;
};

TEST_F(Players, SelectingSetsIdAndStartPosAndUserEditsFlowIntoTheStatement) {
    parameters.selectPlayer(0);
    EXPECT_EQ(playerStatement(parameters, 0),
              "player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}");
    parameters.setValue("name", "\"Hiig\"ara\"");
    parameters.setValue("resources", "");
    parameters.selectPlayer(3);
    EXPECT_EQ(parameters.lookup("id"), "3");
    EXPECT_EQ(parameters.lookup("startPos"), "3");
    EXPECT_EQ(parameters.lookup("addPoint"), "\"StartPos0\"");
    EXPECT_EQ(playerStatement(parameters, 3),
              "player[3]={id=3,name=\"Hiig\"ara\",resources=,raceID=2,startPos=3,}");
    EXPECT_EQ(startPointStatement(2, 1200, -3400, 0), "addPoint(\"StartPos2\",{1200,0,-3400},{0,0,0})");
}

TEST_F(Players, RePlacingMovesBothRowsToTheEndAndLogsTheOldPosition) {
    parameters.selectPlayer(2);
    placePlayer(document, log, parameters, 1, 2, 3);
    document.append("local", "l");
    placePlayer(document, log, parameters, 10, 20, 30);

    EXPECT_EQ(document.rows(), (Lines{"local=l", "Player2=" + playerStatement(parameters, 2),
                                      "Player2point=addPoint(\"StartPos2\",{10,30,20},{0,0,0})"}));
    EXPECT_EQ(log.lines(), (Lines{"Add Player start location", "Add Player start location", "0"}));
}

TEST_F(Players, PlacingWithoutASelectionOnlyLogs) {
    placePlayer(document, log, parameters, 1, 2, 3);
    EXPECT_TRUE(document.empty());
    EXPECT_EQ(log.lines(), (Lines{"Add Player start location"}));
}

TEST_F(Players, LowerCaseRowsAreFoundAndAStrayPointSurvives) {
    document.appendLines({"player0=old", "a=1", "PLAYER0POINT=oldpoint", "Player1point=stray"});
    parameters.selectPlayer(0);
    placePlayer(document, log, parameters, 5, 6, 7);
    EXPECT_EQ(document.rows(),
              (Lines{"a=1", "Player1point=stray", "Player0=" + playerStatement(parameters, 0),
                     "Player0point=addPoint(\"StartPos0\",{5,7,6},{0,0,0})"}));

    // Player 1 has a start point but no player row: only the new rows are added.
    parameters.selectPlayer(1);
    placePlayer(document, log, parameters, 0, 0, 0);
    EXPECT_EQ(document.size(), 6u);
    EXPECT_EQ(document.key(1), "Player1point");
}

TEST_F(Players, DeletingRemovesThePlayerAndItsPointOnly) {
    document.appendLines({"Player1=p1", "Player0=p0", "Player0point=q0", "Player1point=q1"});
    deletePlayer(document, parameters);
    EXPECT_EQ(document.size(), 4u) << "nothing selected";

    parameters.selectPlayer(1);
    deletePlayer(document, parameters);
    EXPECT_EQ(document.rows(), (Lines{"Player0=p0", "Player0point=q0"}));
    deletePlayer(document, parameters);
    EXPECT_EQ(document.size(), 2u) << "no player row: nothing happens";

    document.appendLine("Player2point=q2");
    parameters.selectPlayer(0);
    document.remove(1);
    deletePlayer(document, parameters);
    EXPECT_EQ(document.rows(), (Lines{"Player2point=q2"})) << "a missing point row is simply not deleted";
}

} // namespace
} // namespace mapwright
