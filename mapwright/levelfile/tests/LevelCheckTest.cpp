/*
 * Exercises the level checker on small levels built in memory, comparing the problems it finds
 * with expected lists or with a second, independent check. A fixture holds the options, derived
 * values, rows and custom scripts of one level; a case edits these, a writer generates the level
 * script from them, and the checker takes the document and that writer together. Generating has to
 * come before checking, and again after each edit. One group of tests states exact findings for
 * single faults, another compares the check of a whole level with a check of its written text. The
 * last group keeps one checker alive through a run of edits, where the rows it remembers must not
 * change what it finds.
 */
#include "levelfile/LevelCheck.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"

#include "platform/HostPath.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Severity = Problem::Severity;
constexpr auto Error = Severity::Error;
constexpr auto Warning = Severity::Warning;

// What a case demands of one problem. The text needs only to occur somewhere in the message, so
// cases can leave out wording that doesn't matter to them, while severity and rows must match
// exactly.
struct Expected {
    Severity severity;
    std::string text;
    // Indices into the document, counted from zero, whereas messages count rows from one: "Row
    // 205" goes with index 204. Empty for a problem that belongs to a script or an option and not
    // to a row.
    std::vector<std::size_t> rows;
};

// Puts severity, message, rows and line of each problem into one text, in the order found.
// checkAsAnew compares two such texts, so a difference in any of these parts, or in the order
// alone, fails the test; the same text serves as the failure message elsewhere.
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

// A clean level of two players, 40000 units apart, in the default options;
// each case spoils it in one way.
struct Level {
    platform::test::TempFolder folder;
    OptionStore options;
    DerivedValues derived;
    LevelDocument document;
    std::vector<ScriptListItem> scripts;
    // Passed to the writer as its first argument; the case with a faulty header script sets it to
    // true, and the other cases leave it off.
    bool header = false;

    // The four rows appended here take indices 0 to 3: a player, its start point, then the second
    // player and its start point. The first row a case adds is therefore index 4, shown as row 5
    // in messages. The level size is derived here once, from the default options, so a case that
    // later changes the "Level Size" option has to change the derived text itself as well.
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

    // Checks with a fresh LevelCheck, so no rows are remembered from an earlier call. The writer
    // is also built on each call, after the case has made its changes, and must have generated its
    // script before the checker is given it.
    std::vector<Problem> check() {
        LevelScriptWriter writer(options, derived, document);
        std::string editor;
        writer.generate(header, scripts, editor);
        return LevelCheck().check(document, options, derived, writer);
    }

    // Checks with `checker`, which remembers rows from check to check, and
    // expects exactly what a check of everything anew finds.
    void checkAsAnew(LevelCheck& checker, const std::string& step) {
        // Both checks below get the same writer and the same generated text, so a difference
        // between them can come only from what the checker remembered.
        LevelScriptWriter writer(options, derived, document);
        std::string editor;
        writer.generate(header, scripts, editor);
        const auto remembered = checker.check(document, options, derived, writer);
        const auto anew = LevelCheck::checkAnew(document, options, derived, writer);
        EXPECT_EQ(describe(remembered), describe(anew)) << step;
    }
};

// Builds the declaration of one local object whose name is numbered by i: 1 gives hgn_scout1 as
// the variable, as the key inside its table and as the name field. Different numbers give
// different names, which lets tests count locals and lets other rows refer to one by its number.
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

class LevelCheckCases : public ::testing::TestWithParam<Case> {};

// Runs each case on a level of its own, so that no fault carries over to the next. The order of
// the expected problems matters, since they are compared by position.
TEST_P(LevelCheckCases, FindsTheProblemsAndTheirRows) {
    Level level;
    GetParam().spoil(level);
    const auto problems = level.check();
    const auto& expected = GetParam().expected;
    // Has to stop the test on a mismatch, because the loop below indexes problems by the positions
    // of expected and would read past the end of a shorter list.
    ASSERT_EQ(problems.size(), expected.size()) << describe(problems);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(problems[i].severity, expected[i].severity) << describe(problems);
        EXPECT_NE(problems[i].message.find(expected[i].text), std::string::npos) << describe(problems);
        EXPECT_EQ(problems[i].rows, expected[i].rows) << describe(problems);
    }
}

// The name of each case becomes part of the test's name through the function at the end, so names
// must be unique and made of letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Level, LevelCheckCases,
    ::testing::Values(
        Case{"Clean", [](Level&) {}, {}},
        Case{"TwoHundredLocals",
             [](Level& l) {
                 // Exactly at the limit, so nothing is reported. The next case adds one more:
                 // after the 4 rows of the clean level, the 201st local is row 205, index 204, and
                 // that row alone is reported.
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
                 // No file is written for unticked.txt and no problem is expected for it, so a
                 // script that is not ticked must not be reported as absent. The broken script
                 // comes after it and after a good one, so the check has to go on past both.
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
                 // One row with two forms, a goto and a label, gives two problems for the same
                 // row: forms are reported one by one and not folded per row.
                 l.add("Nebula", "goto done ::done::");
                 l.add("Nebula", "local flags = 1 | 2");
             },
             {{Error, "Row 5 \"asteroidADD\": the integer division // is Lua 5 only", {4}},
              {Error, "Row 6 \"Nebula\": goto is Lua 5 only", {5}},
              {Error, "Row 6 \"Nebula\": a label ::name:: is Lua 5 only", {5}},
              {Error, "Row 7 \"Nebula\": a bitwise operator is Lua 5 only", {6}}}},
        Case{"LuaFourFormsAreRead",
             [](Level& l) {
                 // Each line would be refused or read otherwise by Lua 5 but is valid in Lua 4: %a
                 // is an upvalue, a `for` can walk a table directly, and `true` is an ordinary
                 // name. Lua 4 has no block comments, so `--[[ note` ends with its line and the
                 // assignment after it is still code.
                 l.folder.write("scripts/up.txt", "local a = 1\r\nlocal f = function() return %a end\r\n"
                                                  "for k, v in player do end --[[ note\r\ntrue = 1\r\n");
                 l.scripts = {{"up.txt", true}};
             },
             {}},
        Case{"LuaFourFormsAndAnErrorAfterThem",
             [](Level& l) {
                 l.folder.write("scripts/up.txt", "local f = function(...) return arg.n end\r\n--[[\r\n]]\r\n");
                 l.scripts = {{"up.txt", true}};
             },
             {{Error, "Custom script \"up.txt\" line 3: the game cannot read this line", {}}}},
        Case{"StartPointMissing",
             [](Level& l) { l.document.remove(3); },
             {{Error, "Row 3 \"Player1\": player 1 has no start point StartPos1", {2}}}},
        Case{"StartPointPlacedTwice",
             [](Level& l) { l.add("Player1point", "addPoint(\"StartPos1\",{20000,0,9000},{0,0,0})"); },
             {{Warning, "the start point StartPos1 is placed 2 times", {3, 4}}}},
        // startPos is a flag; the point is found by the player's number.
        Case{"StartPosIsNoPointNumber",
             [](Level& l) {
                 l.document.setValue(2,
                                     "player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}");
             },
             {}},
        Case{"APlayerRowTwiceIsADuplicate",
             [](Level& l) {
                 // Row 3 now sets player 0 again, so player 1 no longer exists. One change thus
                 // gives three warnings: player 0 set twice, one player placed against a
                 // maxPlayers of 2, and StartPos1 left without its player.
                 l.document.setValue(2,
                                     "player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}");
             },
             {{Warning, "Row 3 \"Player1\": player 0 is set 2 times; the game keeps the last", {0, 2}},
              {Warning, "Level script line 4: maxPlayers is 2 but 1 player is placed", {}},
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
                 // The rows added here take indices 4 to 7. The pebble at index 6 lies inside and
                 // gives nothing, while -50001 at index 7 and 60000 at index 5 are reported. The
                 // ringADD row is expected before the asteroidADD row although it stands later in
                 // the document, so findings do not simply follow the order of rows.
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
        // Numbers as the game holds them, each in its shortest form.
        Case{"NumbersOutsideTheBoundsReadBack",
             [](Level& l) {
                 // The last number is 2^53 + 1, which a double cannot hold, so it becomes
                 // 9007199254740992 and is reported that way. 1e308 stays in exponent form, and
                 // 0.5 keeps its single decimal.
                 l.add("ringADD", "addPebble(\"rock1\",{1e308,0.5,-9007199254740993},0,0,0)");
             },
             {{Warning,
               "Row 5 \"ringADD\": the addPebble object at {1e+308,0.5,-9007199254740992} lies outside",
               {4}}}},
        Case{"KeysNeverWritten",
             [](Level& l) {
                 // Keys are told apart by case: "Local" and "player0" are not the keys "local" and
                 // "Player0" that the writer uses. The two "Local" rows are folded into one
                 // warning with indices 4 and 6, though another row stands between them.
                 l.add("Local", localRow(1));
                 l.add("player0", "player[0]={}");
                 l.add("Local", localRow(2));
                 // A row with neither key nor value is passed over in silence; the next one, index
                 // 8, has a value that would be lost and is therefore reported.
                 l.add("", "");
                 l.add("", "no key at all");
             },
             {{Warning, "2 rows with the key \"Local\" are never written", {4, 6}},
              {Warning, "Row 6 with the key \"player0\" is never written", {5}},
              {Warning, "Row 9 without a key is never written", {8}}}},
        Case{"OptionsThatShouldBeNumbers",
             [](Level& l) {
                 l.options.setValue("Players", "abc");
                 // Three numbers where four are needed. Each of them is valid by itself, so the
                 // count has to be checked too.
                 l.options.setValue("LevelShadowColour", "0, 0, 0");
                 l.options.setValue("Level Size", "abc");
                 // Apply options refuses it and keeps the old size; a level written otherwise can carry it.
                 l.derived.levelSizeText = "abc";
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

// An opened level's code is kept as a custom script: the window checks the
// whole level it writes as the command does, stars of a star field aside.
TEST(LevelCheck, TheWindowChecksKeptCodeAsTheCommandChecksTheLevel) {
    Level level;
    // Two positions lie outside the playing area, the pebble at 90000 and the point at -70000, and
    // these are the two findings expected at the end. The number 90000 held in a local is no
    // position, and the asteroid with star_solStar is exempt in spite of its 500000.
    level.folder.write("scripts/Kept.txt", "--@load\r\nlocal far = 90000\r\n--@DetermChunk\r\n"
                                           "addPebble(\"rock1\", {90000, 0, 0}, 0, 0, 0)\r\n"
                                           "addPoint(\"Beacon\", {0, 0, -70000}, {0, 0, 0})\r\n"
                                           "asteroidAdd(500000,0,0,\"Box\",star_solStar, 0, 0, 0, 0, 0)\r\n");
    level.scripts = {{"Kept.txt", true}};
    LevelScriptWriter writer(level.options, level.derived, level.document);
    std::string editor;
    writer.generate(false, level.scripts, editor);
    // Compares findings by line and severity and leaves messages and rows out: a check of plain
    // text has no document rows to name.
    const auto lines = [](const std::vector<Problem>& problems) {
        std::vector<std::pair<std::size_t, Problem::Severity>> found;
        for (const auto& problem : problems)
            found.emplace_back(problem.line, problem.severity);
        return found;
    };
    const auto window = LevelCheck().check(level.document, level.options, level.derived, writer);
    EXPECT_EQ(lines(window), lines(LevelCheck::checkText(writer.script()))) << describe(window);
    EXPECT_EQ(window.size(), 2u) << describe(window);
}

// The window's check and the command's check of the level it writes judge
// option values by the same rules: an error on the same lines, or none.
TEST(LevelCheck, OptionValuesAreJudgedAlikeInTheWindowAndInTheWrittenLevel) {
    struct OptionCase {
        std::string option;
        std::string value;
        // A ticked custom script, or none.
        std::string script;
        bool error;
    };
    // A value counts by what it comes to, not by how it is spelled. An unknown name such as bright
    // is an error, while glare and near pass once a ticked script defines them, as a global or as
    // a local. Text that reads as a number passes, and so do expressions such as 2^-1, which is
    // 0.5, and the call min(2, 6).
    const std::vector<OptionCase> cases{
        {"GlareIntensity", "bright", "", true},
        {"GlareIntensity", "glare", "glare = 0.5\r\n", false},
        {"GlareIntensity", "\"high\"", "", true},
        {"GlareIntensity", "\"0.5\"", "", false},
        {"CameraDistances", "near, 50000", "", true},
        {"CameraDistances", "near, 50000", "local near = 8000\r\n", false},
        {"LevelShadowColour", "0, 0, 0", "", true},
        {"LevelShadowColour", "0, 0, 0, 2^-1", "", false},
        {"FogSetActive", "nil", "", true},
        {"Players", "min(2, 6)", "", false},
        {"Players", "two", "", true},
    };
    for (const auto& c : cases) {
        Level level;
        level.options.setValue(c.option, c.value);
        if (!c.script.empty()) {
            level.folder.write("scripts/values.txt", c.script);
            level.scripts = {{"values.txt", true}};
        }
        LevelScriptWriter writer(level.options, level.derived, level.document);
        std::string editor;
        writer.generate(false, level.scripts, editor);
        // Warnings are left out because an option can be valid and still cause one: min(2, 6) is a
        // number, and what it means for the count of players is a separate matter.
        const auto errorLines = [](const std::vector<Problem>& problems) {
            std::vector<std::size_t> lines;
            for (const auto& problem : problems)
                if (problem.severity == Error)
                    lines.push_back(problem.line);
            return lines;
        };
        const auto window = LevelCheck().check(level.document, level.options, level.derived, writer);
        const auto command = LevelCheck::checkText(writer.script());
        EXPECT_EQ(errorLines(window), errorLines(command))
            << c.option << "=" << c.value << "\n" << describe(window) << describe(command);
        // Agreement alone would also hold if both checks missed the error or both reported too
        // much, so the number of errors is fixed as well.
        EXPECT_EQ(errorLines(window).size(), c.error ? 1u : 0u)
            << c.option << "=" << c.value << "\n" << describe(window);
    }
}

TEST(LevelCheck, ManyObjectsOutsideAreFoldedIntoOneSummaryWithAllTheirRows) {
    Level level;
    for (std::size_t i = 0; i < LevelCheck::kMaxPerKind + 30; ++i)
        level.add("ringADD", "addPebble(\"rock1\",{90000,0,0},0,0,0)");
    const auto problems = level.check();
    // The first kMaxPerKind objects each have a problem of their own, and the 30 beyond them share
    // one summary at the end. Its last row is the last of the document: 4 rows of the clean level
    // plus kMaxPerKind + 30 added ones, counted from zero.
    ASSERT_EQ(problems.size(), LevelCheck::kMaxPerKind + 1) << describe(problems);
    EXPECT_EQ(problems.back().message.rfind("30 more: objects outside the playing area", 0), 0u);
    EXPECT_EQ(problems.back().rows.size(), 30u);
    EXPECT_EQ(problems.back().rows.back(), 4 + LevelCheck::kMaxPerKind + 29);
}

// Rows as the map tools write them, enough for the check to leave most of
// them to the rows it read before; a local object in every fifth row of the
// first `localsUpTo`.
void addToolRows(Level& l, std::size_t count, std::size_t localsUpTo = 500) {
    // The rows repeat a pattern of five kinds, which the cases below rely on when they pick rows
    // by index: after the 4 player rows, index 6 holds an asteroidADD row, and so do 11, 16 and
    // 21. With 120 rows and the default limit, 24 of them are locals; however large the count, the
    // default gives at most 100, well under the 200 allowed.
    for (std::size_t i = 0; i < count; ++i) {
        // Spreads positions from -20000 to 19999 without random numbers: i = 1 gives 997 - 20000 =
        // -19003. The cast comes before the subtraction because an unsigned value would wrap round
        // instead of going negative.
        const std::string n = std::to_string(static_cast<long>(i * 997 % 40000) - 20000);
        switch (i % 5) {
        case 0:
            if (i < localsUpTo)
                l.add("local", localRow(i));
            else
                l.add("ringADD", "addAsteroid(\"Asteroid_3\",{" + n + ",0,0},100,0,0,0,0)");
            break;
        case 1:
            l.add("ringADD", "addPebble(\"rock1\",{1200," + n + ",-800},0,0,0)");
            break;
        case 2:
            // Refers to the local declared two rows earlier in the same group of five: row 7 uses
            // hgn_scout5. Where localsUpTo has stopped the locals, the name is simply an
            // undeclared one.
            l.add("asteroidADD", "asteroidAdd(" + n + ",-2500,0,\"Box\",hgn_scout" + std::to_string(i - 2) +
                                     ", 0, 0, 0, 0, 0)\r\n");
            break;
        case 3:
            // One row that fills three lines of the script, a comment and two calls. Line numbers
            // after it are right only if the lines inside a row are counted and not the rows.
            l.add("ringADD", "-- a ring\r\naddDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{" + n +
                                 ",0,-800},{1,1,1,1},120,10000)\r\naddPebble(\"rock1\",{0,0," + n +
                                 "},0,0,0)");
            break;
        default:
            l.add("Nebula",
                  "addNebula(\"neb" + std::to_string(i) + "\",\"Nebula\",{0,0," + n + "},{0,0,0,0},0,1000)");
        }
    }
}

struct MemoryCase {
    std::string name;
    std::function<void(Level&)> make;
    // Whether the first check can leave rows to what it read.
    bool spared = false;
};

class RememberedRows : public ::testing::TestWithParam<MemoryCase> {};

// Whatever comes before, between and after the rows, a check that takes
// unchanged rows as read finds exactly what a check of everything finds,
// through a session of edits.
TEST_P(RememberedRows, FindExactlyWhatACheckAnewFinds) {
    // The tool rows go in before the case makes its changes, so a case can overwrite them by
    // index, starting from a document of 124 rows.
    Level level;
    addToolRows(level, 120);
    GetParam().make(level);
    LevelCheck checker;
    level.checkAsAnew(checker, "first check");
    // Asserted for the first check alone, where nothing is remembered yet. Without it a case could
    // pass because the checker gave up leaving rows out and parsed everything; in the cases with
    // `spared` false, giving up is the right outcome.
    EXPECT_EQ(checker.lastWork().rowsLeftOut > 0, GetParam().spared);
    // Taken once and kept while the edits add and remove rows, so later steps meet different rows
    // at the same index. The edits build on one another, and the checker's memory carries over
    // from step to step.
    const std::size_t middle = level.document.size() / 2;
    const std::vector<std::pair<std::string, std::function<void(LevelDocument&)>>> edits{
        {"a row moved",
         [&](LevelDocument& d) { d.setValue(middle, "addPebble(\"rock1\",{70000,0,1},0,0,0)"); }},
        {"a row broken", [&](LevelDocument& d) { d.setValue(middle, "addPebble(\"rock1\",{1,"); }},
        {"a row mended", [&](LevelDocument& d) { d.setValue(middle, "addPebble(\"rock1\",{1,2,3},0,0,0)"); }},
        {"a player among the rocks",
         [&](LevelDocument& d) {
             d.setText(middle + 1, "ringADD=player[2]={id=2,name=\"Hiigaran\",startPos=1,}");
         }},
        {"a row taken out", [&](LevelDocument& d) { d.remove(middle - 1); }},
        {"a local in the middle",
         [&](LevelDocument& d) { d.setText(middle + 5, "Nebula=" + localRow(999)); }},
        {"a key no longer written", [&](LevelDocument& d) { d.setKey(middle + 2, "Ringadd"); }},
        {"rows added at the end",
         [&](LevelDocument& d) {
             for (std::size_t i = 0; i < 30; ++i)
                 d.appendLine("ringADD=addPebble(\"rock1\",{" + std::to_string(i) + ",0,0},0,0,0)");
         }},
        {"the first row taken out", [&](LevelDocument& d) { d.remove(0); }},
        {"everything replaced",
         [&](LevelDocument& d) {
             d.replaceAll({d.rows().begin() + 3, d.rows().end()});
         }},
    };
    for (const auto& [step, edit] : edits) {
        edit(level.document);
        level.checkAsAnew(checker, step);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Level, RememberedRows,
    ::testing::Values(
        MemoryCase{"ToolRowsOnly", [](Level&) {}, true},
        MemoryCase{"ScriptEndingInAnAssignmentThatTheFirstRowCompletes",
                   [](Level& l) {
                       // Keeps the four player rows and replaces the tool rows with ones that have
                       // no locals. After `x =` a call is a valid expression and completes the
                       // assignment, but the word `local` is not, which is why the next case, with
                       // its local rows, cannot be spared.
                       l.document.replaceAll({l.document.rows().begin(), l.document.rows().begin() + 4});
                       addToolRows(l, 120, 0);
                       l.folder.write("scripts/open.txt", "x =");
                       l.scripts = {{"open.txt", true}};
                   },
                   true},
        MemoryCase{"ScriptEndingInAnAssignment",
                   [](Level& l) {
                       l.folder.write("scripts/open.txt", "x =");
                       l.scripts = {{"open.txt", true}};
                   }},
        MemoryCase{"ScriptLeavingACallOpen",
                   [](Level& l) {
                       l.folder.write("scripts/open.txt", "print(");
                       l.scripts = {{"open.txt", true}};
                   }},
        MemoryCase{"ScriptLeavingALongStringOpenThatARowCloses",
                   [](Level& l) {
                       l.folder.write("scripts/open.txt", "text = [[");
                       l.scripts = {{"open.txt", true}};
                       // The string opened by the script ends inside this row, at the `]]`, so the
                       // rest of the row is read as code beginning with a quote, while whole rows
                       // before it are text.
                       l.document.setValue(60, "addPebble(\"]]\",{1,2,3},0,0,0)");
                   }},
        MemoryCase{"ScriptLeavingAFunctionOpenThatTheEndCloses",
                   [](Level& l) {
                       // The function left open takes the rows into its own body, and an `end`
                       // written after them closes it and not the function it was meant for.
                       l.folder.write("scripts/open.txt", "local function later()");
                       l.scripts = {{"open.txt", true}};
                   }},
        // A comment or string that runs on into the rows: where it ends, in a
        // row the parser would otherwise be spared, decides what is code.
        MemoryCase{"LongStringThatARowLeftOutWouldEnd",
                   [](Level& l) {
                       l.document.replaceAll({l.document.rows().begin(), l.document.rows().begin() + 4});
                       addToolRows(l, 120, 0);
                       l.folder.write("scripts/open.txt", "s = [[");
                       l.scripts = {{"open.txt", true}};
                       // Inside a long string `--` means nothing, so the `]]` here ends the string
                       // and `x x` becomes code that cannot be read. If this row were left out,
                       // the string would seem to run on to row 122, and the error would be lost.
                       l.document.setValue(7, "addPebble(\"rock1\",{1,2,3},0,0,0) -- ]] x x");
                       l.document.setValue(122, "addPebble(\"rock1\",{1,2,3},0,0,0) -- ]]");
                   }},
        MemoryCase{"StringContinuedAcrossRows",
                   [](Level& l) {
                       // These rows share the key asteroidADD and are neighbours among the rows of
                       // that key. A backslash at the end of a line carries the string on to the
                       // next, and the calls use single quotes so as not to close it. It ends at
                       // the quote in row 21, where `x x` is then read as code.
                       l.document.setValue(6, "note = \"continued\\");
                       l.document.setValue(11, "addPebble('r',{1,2,3},0,0,0) -- \\");
                       l.document.setValue(16, "addPebble('r',{1,2,3},0,0,0) -- \\");
                       l.document.setValue(21, "addPebble('r',{1,2,3},0,0,0) -- \" x x");
                       l.document.setValue(121, "addPebble('r',{1,2,3},0,0,0) -- \"");
                   }},
        MemoryCase{"StringContinuedIntoTheNextRow",
                   [](Level& l) {
                       l.document.setValue(50, "note = \"ends with a backslash\\");
                       // \z is a Lua 5 escape that skips the white space after it, line ends
                       // included, so this string too would run on into the row that follows.
                       l.document.setValue(80, "note = \"skips on \\z");
                   }},
        MemoryCase{"ScriptWithLocalsThatTheRowsPushPastTheLimit",
                   [](Level& l) {
                       std::string locals;
                       // 180 locals in the script and the 24 among the tool rows make 204, past
                       // the limit of 200, although neither count passes it alone.
                       for (int i = 0; i < 180; ++i)
                           locals += "local v" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
                       l.folder.write("scripts/locals.txt", locals);
                       l.scripts = {{"locals.txt", true}};
                   }},
        MemoryCase{"ScriptWithLocalsThatTheRowsKeepWithinTheLimit",
                   [](Level& l) {
                       std::string locals;
                       // 176 and 24 make exactly 200, so rows can still be left out at the first
                       // check. The later edit that puts a local in the middle makes it 201, so
                       // the same checker also has to notice the limit being crossed between two
                       // checks.
                       for (int i = 0; i < 176; ++i)
                           locals += "local v" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
                       l.folder.write("scripts/locals.txt", locals);
                       l.scripts = {{"locals.txt", true}};
                   },
                   true},
        MemoryCase{"ARowThatNeedsTooManyRegistersBesideTheLocals",
                   [](Level& l) {
                       std::string locals;
                       for (int i = 0; i < 150; ++i)
                           locals += "local v" + std::to_string(i) + " = " + std::to_string(i) + "\r\n";
                       l.folder.write("scripts/locals.txt", locals);
                       l.scripts = {{"locals.txt", true}};
                       // A call with 92 arguments, each needing a register while the call is
                       // prepared, on top of up to 174 locals. The locals are within their own
                       // limit and the call would be valid by itself; only together do they pass
                       // the registers Lua gives one function, which a check of the row alone
                       // would miss.
                       std::string call = "addPebble(\"rock1\",{1,2,3}";
                       for (int i = 0; i < 90; ++i)
                           call += ",{" + std::to_string(i) + "}";
                       l.document.setValue(35, call + ")");
                   }},
        MemoryCase{"TooManyLocalRows",
                   [](Level& l) {
                       // Numbered from 1000 so that the names do not collide with the locals among
                       // the tool rows.
                       for (std::size_t i = 0; i < 201; ++i)
                           l.add("local", localRow(1000 + i));
                   }},
        MemoryCase{"UpvalueAndLuaFiveFormsAround",
                   [](Level& l) {
                       l.folder.write("scripts/up.txt",
                                      "local a = 1\r\nlocal f = function() return %a end\r\n");
                       l.scripts = {{"up.txt", true}};
                       // Unusual but harmless forms: a comment after the call, a hexadecimal
                       // number and a loop around a call. They must not keep the checker from
                       // leaving other rows out.
                       l.document.setValue(40, "addPebble(\"rock1\",{1,2,3},0,0,0) -- fine");
                       l.document.setValue(41, "addPebble(\"rock1\",{0x10,2,3},0,0,0)");
                       l.document.setValue(70, "for i = 1, 3 do addPebble(\"r\",{i,0,0},0,0,0) end");
                   },
                   true},
        MemoryCase{"PlayersAndStartPointsAmongTheRows",
                   [](Level& l) {
                       l.add("Player2", "player[2]={id=2,name=\"Vaygr\",startPos=2,}");
                       // Only 1000 units from StartPos0, so too close to it. The same point is
                       // placed again below, outside the playing area, and players 3 to 5 have no
                       // start point, so several rules that span rows have something to find.
                       l.add("Player2point", "addPoint(\"StartPos2\",{-20000,0,1000},{0,0,0})");
                       for (int i = 3; i < 6; ++i)
                           l.add("Player" + std::to_string(i), "player[" + std::to_string(i) + "]={id=" +
                                                                   std::to_string(i) + ",startPos=1,}");
                       l.add("Player2point", "addPoint(\"StartPos2\",{90000,0,0},{0,0,0})");
                   },
                   true},
        MemoryCase{"ObjectsOutsideEverywhere",
                   [](Level& l) {
                       // A step of 7 against a pattern of 5 reaches every kind of row in turn, and
                       // the test of the key then picks the ringADD ones. Faulty rows end up
                       // scattered between good ones, so rows left out must not hide or shift a
                       // finding.
                       for (std::size_t row = 10; row < l.document.size(); row += 7)
                           if (l.document.key(row) == "ringADD")
                               l.document.setValue(row, "addPebble(\"rock1\",{1200,3000,-60000},0,0,0)");
                   },
                   true},
        MemoryCase{"RowsOfEveryKind",
                   [](Level& l) {
                       l.add("other", "kept but never written");
                       l.add("", "");
                       l.add("Local", localRow(5));
                       l.add("Nebula", "");
                       l.add("Nebula", "  -- only a comment");
                       l.add("ringADD", "addPebble(\"rock1\",{1,2,3},0,0,0);");
                       l.add("ringADD", "addPebble{\"rock1\"}");
                       // This row and the next make statements about the level as a whole, so the
                       // meaning of the other rows cannot be judged from those rows alone.
                       l.add("ringADD", "maxPlayers = 6");
                       l.add("ringADD", "setWorldBoundsInner({0,0,0},{10,10,10})");
                       // Line ends of every kind, then problems after them, on lines counted past them.
                       l.add("Nebula", "addPebble(\"a\",{1,2,3},0,0,0)\n");
                       // Lua takes \n\r as one line end, just as it does \r\n, while a lone \r or
                       // \n is one by itself. A wrong count here would show in the line of the
                       // object outside that follows.
                       l.add("Nebula", "\raddPebble(\"a\",{1,2,3},0,0,0)\n\r");
                       l.add("Nebula", "\naddPebble(\"a\",{1,2,3},0,0,0)\r");
                       l.add("Nebula", "addPebble(\"a\",{1,2,3},0,0,0)\r\n\r\n");
                       l.add("Nebula", "addPebble(\"a\",{1,2,-90000},0,0,0)");
                       l.options.setValue("Players", "3");
                   },
                   true}),
    [](const auto& test) { return test.param.name; });

// After a small edit of a big level the check reads the one row edited and
// leaves most rows to what it read before.
TEST(LevelCheck, AfterAnEditReadsOnlyThatRowAndSparesTheParserTheRest) {
    Level level;
    addToolRows(level, 2000);
    LevelCheck checker;
    level.checkAsAnew(checker, "first check");
    // With nothing remembered, all 2004 rows are read. This is the baseline that gives the count
    // of 1 after the edit its meaning.
    EXPECT_EQ(checker.lastWork().rowsRead, level.document.size());
    level.document.setValue(1000, "addPebble(\"rock1\",{1,2,3},0,0,0)");
    level.checkAsAnew(checker, "after the edit");
    EXPECT_EQ(checker.lastWork().rowsRead, 1u);
    // Reading and parsing are counted apart: one row is read again, yet the parser could still be
    // handed many. Of the 2004 rows more than 1900 must be left out, which leaves room for the few
    // it still needs.
    EXPECT_GT(checker.lastWork().rowsLeftOut, 1900u);
}

} // namespace
} // namespace mapwright
