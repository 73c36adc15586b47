#include "LevelCheck.h"

#include "DerivedValues.h"
#include "LevelDocument.h"
#include "LevelScriptWriter.h"
#include "OptionStore.h"

#include "platform/HostPath.h"

#include "TempFolder.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Severity = Problem::Severity;
constexpr auto Error = Severity::Error;
constexpr auto Warning = Severity::Warning;

struct Expected {
    Severity severity;
    std::string text;
    std::vector<std::size_t> rows;
};

// A clean level of two players, 40000 units apart, in the default options;
// each case spoils it in one way.
struct Level {
    platform::test::TempFolder folder;
    OptionStore options;
    DerivedValues derived;
    LevelDocument document;
    std::vector<ScriptListItem> scripts;
    bool header = false;

    Level() {
        std::filesystem::create_directories(folder.path() / "scripts");
        platform::setCurrentFolder("scripts");
        derived.deriveLevelSize(options);
        document.appendLines({
            "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
            "Player0point=addPoint(\"StartPos0\",{-20000,0,0},{0,0,0})",
            "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
            "Player1point=addPoint(\"StartPos1\",{20000,0,0},{0,0,0})",
        });
    }

    void add(const std::string& key, const std::string& value, std::size_t times = 1) {
        for (std::size_t i = 0; i < times; ++i)
            document.appendLine(key + "=" + value);
    }

    std::vector<Problem> check() {
        LevelScriptWriter writer(options, derived, document);
        std::string editor;
        writer.generate(header, scripts, editor);
        return LevelCheck().check(document, options, derived, writer);
    }
};

std::string localRow(std::size_t i) {
    const std::string name = "hgn_scout" + std::to_string(i);
    return "local " + name + "={" + name + "={class=\"Squadron\",name=\"" + name +
           "\",type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}";
}

struct Case {
    std::string name;
    std::function<void(Level&)> spoil;
    std::vector<Expected> expected;
};

std::string describe(const std::vector<Problem>& problems) {
    std::string text;
    for (const auto& problem : problems) {
        text += problem.severity == Error ? "error: " : "warning: ";
        text += problem.message + " [rows";
        for (const auto row : problem.rows)
            text += " " + std::to_string(row);
        text += "] line " + std::to_string(problem.line) + "\n";
    }
    return text;
}

class LevelCheckCases : public ::testing::TestWithParam<Case> {};

TEST_P(LevelCheckCases, FindsTheProblemsAndTheirRows) {
    Level level;
    GetParam().spoil(level);
    const auto problems = level.check();
    const auto& expected = GetParam().expected;
    ASSERT_EQ(problems.size(), expected.size()) << describe(problems);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].severity, expected[i].severity) << describe(problems);
        EXPECT_NE(problems[i].message.find(expected[i].text), std::string::npos) << describe(problems);
        EXPECT_EQ(problems[i].rows, expected[i].rows) << describe(problems);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level, LevelCheckCases,
    ::testing::Values(
        Case{"Clean", [](Level&) {}, {}},
        Case{"TwoHundredLocals",
             [](Level& l) {
                 for (std::size_t i = 0; i < 200; ++i)
                     l.add("local", localRow(i));
             },
             {}},
        Case{"TwoHundredAndOneLocals",
             [](Level& l) {
                 for (std::size_t i = 0; i < 201; ++i)
                     l.add("local", localRow(i));
             },
             {{Error, "Row 205 \"local\": more than 200 local names", {204}}}},
        Case{"SyntaxErrorInATickedScript",
             [](Level& l) {
                 l.folder.write("scripts/good.txt", "asteroidAdd(0,0,0,\"Box\",x, 0, 0, 0, 0, 0)\r\n");
                 l.folder.write("scripts/broken.txt",
                                "-- rocks\r\nasteroidAdd(0,0,0 \"Box\",x, 0, 0, 0, 0, 0)\r\n");
                 l.scripts = {{"good.txt", true}, {"unticked.txt", false}, {"broken.txt", true}};
             },
             {{Error, "Custom script \"broken.txt\" line 2: the game cannot read this line", {}}}},
        Case{"SyntaxErrorInTheHeaderScript",
             [](Level& l) {
                 l.folder.write("data/headerScript.ini", "function asteroidAdd(x, y, z\r\nend\r\n");
                 l.header = true;
             },
             {{Error, "Header script line 2:", {}}}},
        Case{"AnUnclosedCallIsReportedWhereLuaStops",
             [](Level& l) { l.add("ringADD", "ringAdd(100,200,300,5000,"); },
             {{Error,
               "Level script line 18: the game cannot read this line (Lua: unexpected symbol near 'end')",
               {}}}},
        Case{"LuaFiveOnlyForms",
             [](Level& l) {
                 l.add("asteroidADD", "asteroidAdd(1,2,3,\"Box\",x, 10//2, 0, 0, 0, 0)");
                 l.add("Nebula", "goto done ::done::");
                 l.add("Nebula", "local flags = 1 | 2");
             },
             {{Error, "Row 5 \"asteroidADD\": the integer division // is Lua 5 only", {4}},
              {Error, "Row 6 \"Nebula\": goto is Lua 5 only", {5}},
              {Error, "Row 6 \"Nebula\": a label ::name:: is Lua 5 only", {5}},
              {Error, "Row 7 \"Nebula\": a bitwise operator is Lua 5 only", {6}}}},
        Case{"LuaFourUpvalueCannotBeCheckedButTheRestIs",
             [](Level& l) {
                 l.folder.write("scripts/up.txt", "local a = 1\r\nlocal f = function() return %a end\r\n");
                 l.scripts = {{"up.txt", true}};
             },
             {{Warning, "Custom script \"up.txt\" line 2: cannot check the Lua 4 upvalue", {}}}},
        Case{"StartPointMissing",
             [](Level& l) { l.document.remove(3); },
             {{Error, "Row 3 \"Player1\": player 1 has no start point StartPos1", {2}}}},
        Case{"StartPointPlacedTwice",
             [](Level& l) { l.add("Player1point", "addPoint(\"StartPos1\",{20000,0,9000},{0,0,0})"); },
             {{Warning, "the start point StartPos1 is placed 2 times", {3, 4}}}},
        Case{"TwoPlayersOnOneStartPoint",
             [](Level& l) {
                 l.document.setValue(2,
                                     "player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}");
             },
             {{Error, "players 0 and 1 share the start point StartPos0", {0, 2}},
              {Warning, "Row 4 \"Player1point\": the start point StartPos1 belongs to no player", {3}}}},
        Case{"StartPointsTooClose",
             [](Level& l) { l.document.setValue(3, "addPoint(\"StartPos1\",{-17000,0,-3000},{0,0,0})"); },
             {{Warning,
               "the start points StartPos0 and StartPos1 are 4243 units apart, closer than 5000",
               {1, 3}}}},
        Case{"StartDistanceIsAnOption",
             [](Level& l) { l.options.append("Start Distance=50000"); },
             {{Warning, "are 40000 units apart, closer than 50000", {1, 3}}}},
        Case{"MaxPlayersDiffers",
             [](Level& l) { l.options.setValue("Players", "3"); },
             {{Warning, "Level script line 4: maxPlayers is 3 but 2 players are placed", {}}}},
        Case{"ObjectsOutsideTheBounds",
             [](Level& l) {
                 l.add("local", localRow(1));
                 l.add("asteroidADD", "asteroidAdd(60000,0,0,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)");
                 l.add("ringADD", "addPebble(\"rock1\",{1200,3000,-800},0,0,0)");
                 l.add("ringADD", "addPebble(\"rock1\",{1200,3000,-50001},0,0,0)");
                 // Stars of the star field lie outside on purpose, in custom scripts.
                 l.folder.write("scripts/stars.txt",
                                "asteroidAdd(500000,0,0,\"Box\",star_solStar, 0, 0, 0, 0, 0)");
                 l.scripts = {{"stars.txt", true}};
             },
             {{Warning, "Row 8 \"ringADD\": the addPebble object at {1200,3000,-50001} lies outside", {7}},
              {Warning, "Row 6 \"asteroidADD\": the asteroidAdd object at {60000,0,0} lies outside", {5}}}},
        Case{"KeysNeverWritten",
             [](Level& l) {
                 l.add("Local", localRow(1));
                 l.add("player0", "player[0]={}");
                 l.add("Local", localRow(2));
                 l.add("", "");
                 l.add("", "no key at all");
             },
             {{Warning, "2 rows with the key \"Local\" are never written", {4, 6}},
              {Warning, "Row 6 with the key \"player0\" is never written", {5}},
              {Warning, "Row 9 without a key is never written", {8}}}},
        Case{"OptionsThatShouldBeNumbers",
             [](Level& l) {
                 l.options.setValue("Players", "abc");
                 l.options.setValue("LevelShadowColour", "0, 0, 0");
                 l.options.setValue("Level Size", "abc");
                 try {
                     l.derived.deriveLevelSize(l.options);
                 } catch (...) {
                 }
             },
             {{Error, "Level script line 15: the option \"Level Size\" is \"abc\", not a number", {}},
              {Error,
               "Level script line 4: the option \"Players\" is \"abc\", not a number: the level gets "
               "maxPlayers=abc",
               {}},
              {Error,
               "the option \"LevelShadowColour\" is \"0, 0, 0\", not 4 numbers separated by commas",
               {}}}}),
    [](const auto& test) { return test.param.name; });

TEST(LevelCheck, ManyObjectsOutsideAreFoldedIntoOneSummaryWithAllTheirRows) {
    Level level;
    for (std::size_t i = 0; i < LevelCheck::kMaxPerKind + 30; ++i)
        level.add("ringADD", "addPebble(\"rock1\",{90000,0,0},0,0,0)");
    const auto problems = level.check();
    ASSERT_EQ(problems.size(), LevelCheck::kMaxPerKind + 1) << describe(problems);
    EXPECT_EQ(problems.back().message.rfind("30 more: objects outside the playing area", 0), 0u);
    EXPECT_EQ(problems.back().rows.size(), 30u);
    EXPECT_EQ(problems.back().rows.back(), 4 + LevelCheck::kMaxPerKind + 29);
}

} // namespace
} // namespace mapwright
