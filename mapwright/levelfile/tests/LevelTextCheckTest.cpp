/*
 * Feeds small level texts to LevelCheck::checkText and compares the problems it returns with a
 * written list, then checks the line counting of LineIndex by itself. The texts and their expected
 * problems stand in tables, and one short test body per table does the comparing, so a new case is
 * mostly a new table entry. Many cases build on the shared pieces kLevel, kEnd and kEmptyDeterm,
 * so changing one of these moves the expected lines of the cases that use it. A second table
 * repeats one kind of problem past the limit LevelCheck::kMaxPerKind to see the rest folded into a
 * summary line.
 */
#include "levelfile/LevelCheck.h"
#include "levelfile/LineIndex.h"

#include <gtest/gtest.h>

#include <functional>

namespace mapwright {
namespace {

using Severity = Problem::Severity;

// The expected problems are compared by position, so they must be listed in the order checkText
// returns them, which is not always the order of the lines.
struct TextCase {
    // Becomes the last part of the test's name, so it must differ from the other names in the
    // table and hold letters and digits alone; GoogleTest rejects a duplicate or a blank.
    std::string name;
    std::string text;
    // severity, start of the message, line; empty for a clean text.
    std::vector<std::tuple<Severity, std::string, std::size_t>> expected;
};

const std::string kLevel = "levelDesc=\"x\"\r\n"
                           "maxPlayers=2\r\n"
                           "player = {}\r\n"
                           "player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}\r\n"
                           "player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}\r\n"
                           "function DetermChunk()\r\n"
                           "addPoint(\"StartPos0\",{-20000,0,0},{0,0,0})\r\n"
                           "addPoint(\"StartPos1\",{20000,0,0},{0,0,0})\r\n"
                           "setWorldBoundsInner({0, 0, 0}, {50000,50000,50000})\r\n";
// Closes the DetermChunk that kLevel leaves open. A text made from kLevel without it would end
// inside the function.
const std::string kEnd = "end\r\n";
// Level texts whose point lies elsewhere still define what the game needs.
const std::string kEmptyDeterm = "function DetermChunk()\nend\n";

// Holds no state of its own; it only ties the test body below to the table of cases through
// GetParam.
class LevelTextCases : public ::testing::TestWithParam<TextCase> {};

TEST_P(LevelTextCases, FindsTheProblemsOnTheirLines) {
    const auto problems = LevelCheck::checkText(GetParam().text);
    // Gathers what was found into one string, which each comparison below prints on failure. A
    // missing or additional problem shifts the others by a place, and the full list shows that at
    // once.
    std::string all;
    for (const auto& p : problems)
        all += std::to_string(p.line) + ": " + p.message + "\n";
    const auto& expected = GetParam().expected;
    // Must stop the test on a mismatch: the loop below runs over the expected list and indexes
    // problems with the same number, so a shorter result would be read past its end.
    ASSERT_EQ(problems.size(), expected.size()) << all;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [severity, start, line] = expected[i];
        EXPECT_EQ(problems[i].severity, severity) << all;
        // rfind with position 0 can match at the very start only, which makes this a test of the
        // prefix. An expected message may therefore stop early, as "the game cannot read this
        // line" does where the wording of Lua's own complaint does not matter to the case.
        EXPECT_EQ(problems[i].message.rfind(start, 0), 0u) << all;
        EXPECT_EQ(problems[i].line, line) << all;
        // A problem found in the text is placed by its line and names no rows.
        EXPECT_TRUE(problems[i].rows.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Text, LevelTextCases,
    ::testing::Values(
        TextCase{"Clean", kLevel + "asteroidAdd(100,200,300,\"Box\",rock, 0, 0, 0, 0, 0)\r\n" + kEnd, {}},
        TextCase{"LuaFourFormsThatParse",
                 kLevel +
                     "for k, v in player do tinsert(t, getn(t)) end\r\n-- a % in a comment\r\n"
                     "local s = \"50% // not code\"\r\nlocal l = [[goto [=[ & ]]\r\n" +
                     kEnd,
                 {}},
        TextCase{
            "ASyntaxError",
            kLevel + "asteroidAdd(1,2,3 \"Box\")\r\n" + kEnd,
            {{Severity::Error, "the game cannot read this line (Lua: ')' expected near '\"Box\"')", 10}}},
        TextCase{"LinesCountAsLuaCountsThem",
                 "a = 1\n\rb = 2\rc = 3\r\n\nd = = 4",
                 {{Severity::Error, "the game cannot read this line", 5}}},
        TextCase{"TooManyLocals",
                 [] {
                     std::string text = "function DetermChunk()\n";
                     for (int i = 0; i < 201; ++i)
                         text += "local a" + std::to_string(i) + " = {}\n";
                     // The function is closed properly, so the number of locals is the one thing
                     // wrong with this text.
                     return text + "end\n";
                 }(),
                 {{Severity::Error, "more than 200 local names in one function", 202}}},
        TextCase{"UpvaluesAreReadAndTheRestIsChecked",
                 "local a = 1\nf = function() return %a end\ng = function() return % a end\nx = = 1\n",
                 {{Severity::Error, "the game cannot read this line", 4}}},
        TextCase{"LuaFiveOnlyForms",
                 "x = 0x1p4\nlocal y <const> = 1\n--[[ two\nlines ]]\nz = #t\nw = 7 // 2 >> 1\nv = ~1 ~= 2\n",
                 {{Severity::Error, "a hexadecimal number is Lua 5 only", 1},
                  {Severity::Error, "a local attribute <const> or <close> is Lua 5 only", 2},
                  {Severity::Error, "the length operator # is Lua 5 only", 5},
                  {Severity::Error, "the integer division // is Lua 5 only", 6},
                  {Severity::Error, "a bitwise operator is Lua 5 only", 6},
                  {Severity::Error, "a bitwise operator is Lua 5 only", 7},
                  // "--[[" comments out its own line only: the next one is code.
                  {Severity::Error, "the game cannot read this line (Lua: syntax error near ']')", 4}}},
        TextCase{"RunawayNesting",
                 "x = " + std::string(100000, '(') + "1",
                 {{Severity::Error, "the game cannot read this line (Lua: nested more than 100 deep", 1}}},
        TextCase{"UnfinishedLongString",
                 "x = [[\n" + std::string(100000, 'a'),
                 {{Severity::Error, "the game cannot read this line (Lua: unfinished long string", 2}}},
        TextCase{"StartPointsFromTheCalls",
                 "maxPlayers = 3\n"
                 "player[0] = { id = 0, startPos = 0 }\n"
                 "player[1] = { id = 1, startPos = 1, name = { 1, 2 } }\n"
                 "player[2] = { id = 2, startPos = 2 }\n"
                 "function DetermChunk()\n"
                 "addPoint(\"StartPos0\", { 0, 0, 0 }, { 0, 0, 0 })\n"
                 "addPoint(\"StartPos5\", { 100, 0, -100 }, { 0, 0, 0 })\n"
                 "end\n",
                 {{Severity::Error, "player 1 has no start point StartPos1", 3},
                  {Severity::Error, "player 2 has no start point StartPos2", 4},
                  {Severity::Warning, "the start point StartPos5 belongs to no player", 7},
                  {Severity::Warning, "the start points StartPos0 and StartPos5 are 141 units apart", 7}}},
        // What the check cannot place is no missing start point.
        TextCase{"StartPointsAtExpressions",
                 "maxPlayers = 2\nplayer = {}\nplayer[0] = {id = 0, startPos = 1}\nplayer[1] = {id = 1, startPos = 1}\n"
                 "function DetermChunk()\n"
                 "addPoint(\"StartPos0\", {2056.3 * 0.6154, 0, -53425.3 * 0.6154}, {0, 0, 0})\n"
                 "addPoint(\"StartPos1\", {p0[1] * s, 0, p0[3] * s}, {0, 0, 0})\n"
                 "end\n",
                 {}},
        TextCase{"StartPointsPlacedByAFunction",
                 "maxPlayers = 2\nplayer = {}\nplayer[0] = {id = 0, startPos = 1}\nplayer[1] = {id = 1, startPos = 1}\n"
                 "function place(name, x) addPoint(name, {x, 0, 0}, {0, 0, 0}) end\n"
                 "function DetermChunk()\nplace(\"StartPos0\", -9000)\nplace(\"StartPos1\", 9000)\nend\n",
                 {}},
        TextCase{"StartPointsPlacedByALibrary",
                 "dofilepath(\"data:scripts/starts.lua\")\nmaxPlayers = 1\nplayer = {}\n"
                 "player[0] = {id = 0, startPos = 1}\nfunction DetermChunk()\nplaceStarts()\nend\n",
                 {}},
        TextCase{"CampaignPlayersNeedNoStartPoint",
                 "maxPlayers = 2\nplayer = {}\nplayer[0] = {id = 0, raceName = \"Hiigaran\", startPos = 0}\n"
                 "player[1] = {id = 1, raceName = \"Vaygr\", startPos = 0,}\nfunction DetermChunk()\nend\n",
                 {}},
        // The reader refuses these, and so does the game.
        TextCase{"NoDetermChunk", "levelDesc = \"x\"\nfunction NonDetermChunk()\nend\n",
                 {{Severity::Error, "the level defines no function DetermChunk", 0}}},
        TextCase{"Empty", "", {{Severity::Error, "the level defines no function DetermChunk", 0}}},
        TextCase{"DetermChunkOnOneLine", "x = 1\nfunction DetermChunk() addPebble(\"p\", {0, 0, 0}, 0, 0, 0) end\n",
                 {{Severity::Error, "DetermChunk must be written as function DetermChunk() ... end, each on a line", 2}}},
        TextCase{"DetermChunkEndSharingALine", "function DetermChunk()\n  x = 1 end -- DetermChunk\n",
                 {{Severity::Error, "DetermChunk must be written as function DetermChunk() ... end, each on a line", 1}}},
        TextCase{"DetermChunkOnlyInsideAFunction",
                 "function setUp()\n  function DetermChunk()\n  end\nend\n",
                 {{Severity::Error, "the level defines no function DetermChunk", 0}}},
        TextCase{"NamesSetInAFunctionPassedOn",
                 "later(function() local near, far = 1, 2 setSensorsManagerCameraDistances(near, far) end)\n"
                 "setGlareIntensity(f(a, glare))\nsetLevelShadowColour(0, 0, 0, shade)\n" + kEmptyDeterm,
                 {{Severity::Error, "setLevelShadowColour(0, 0, 0, shade): shade is set nowhere", 3}}},
        TextCase{"MaxPlayersThatIsNoNumber",
                 "maxPlayers = two\n" + kEmptyDeterm,
                 {{Severity::Error, "maxPlayers is \"two\", not a number", 1}}},
        TextCase{"ArgumentsEndWhereTheirBracketsClose",
                 "setGlareIntensity(f(x.y, 2))\nsetGlareIntensity(g(x.y, 2), 3)\n" + kEmptyDeterm,
                 {{Severity::Error, "setGlareIntensity(g(x.y, 2), 3): setGlareIntensity takes a number, not 2", 2}}},
        TextCase{"NestedLongStringThatNeverEnds",
                 "a = 1\nx = [[ [[ ]]\nb = 2\n",
                 {{Severity::Error, "a long string whose \"[[\" never ends", 2}}},
        TextCase{"ForOverAnUpvalueWithoutABlank",
                 "local t = {}\nfunction f()\n  for k,v in%t do end\nend\n" + kEmptyDeterm,
                 {}},
        TextCase{"PlayerKeysNoWholeNumberHolds",
                 "maxPlayers = 1\nplayer[1e300] = {}\nplayer = { [1e20] = {} }\nplayer[2] = {}\n" + kEmptyDeterm,
                 {{Severity::Error, "player 2 has no start point StartPos2", 4}}},
        TextCase{
            "ObjectsOutsideTheBounds",
            "setWorldBoundsInner({1000, 0, 0}, {5000, 100, 5000})\n"
            "addSquadron(\"a\", \"Kus_Scout\", {6001, 0, 0}, -1, {0, 0, 0}, 0, 0)\n"
            "addSquadron(\"b\", \"Kus_Scout\", {-3999, 0, 0}, -1, {0, 0, 0}, 0, 0)\n"
            "ringAdd(0, 0, -101, 5000, 10)\n"
            "asteroidAdd(900000, 0, 0, \"Box\", star_solStar, 0, 0, 0, 0, 0)\n" + kEmptyDeterm,
            {{Severity::Warning, "the addSquadron object at {6001,0,0} lies outside the playing area", 2},
             {Severity::Warning, "the ringAdd object at {0,-101,0} lies outside", 4}}}),
    [](const auto& test) { return test.param.name; });

// A text that yields more problems of one kind than the limit, with the two wordings to count.
// Both the single messages and the summary have to be given, since the test checks that the first
// stop at the limit and that the second appears once.
struct ManyOfAKind {
    std::string name;
    std::string text;
    // What each problem of the kind says, and its summary line.
    std::string each;
    // Compared as a whole, so the number of folded problems is checked too: 60 problems with "10
    // more" means that 50 were listed one by one.
    std::string summary;
};

class ManyOfAKindCases : public ::testing::TestWithParam<ManyOfAKind> {};

// However many problems of one kind a level has, one line sums up those past the limit.
TEST_P(ManyOfAKindCases, FoldIntoOneLine) {
    const auto problems = LevelCheck::checkText(GetParam().text);
    std::size_t each = 0;
    std::size_t summaries = 0;
    // Other kinds of problem turn up in these texts as well, for they define no DetermChunk, so
    // the messages are counted by wording and the length of the list is not compared.
    for (const auto& problem : problems) {
        // The wording is searched for anywhere because the messages begin with a name or number
        // that changes. It must not occur in the summary too, or that line would be counted as one
        // more: " belongs to no player" does not match "belong to no player".
        each += problem.message.find(GetParam().each) != std::string::npos ? 1 : 0;
        summaries += problem.message == GetParam().summary ? 1 : 0;
    }
    EXPECT_EQ(each, LevelCheck::kMaxPerKind);
    EXPECT_EQ(summaries, 1u) << problems.size() << " problems, the last: " << problems.back().message;
}

// Calls line with 0 up to count - 1 and ends each result with a line break, so call i writes line
// i + 1 of the text as long as its result holds no break. A count of 0 gives an empty text.
std::string repeated(std::size_t count, const std::function<std::string(std::size_t)>& line) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += line(i) + "\n";
    return text;
}

// Places StartPos number i at across on the first axis and at 0 on the other two, so the
// difference between two across values is the distance between the points.
std::string point(std::size_t i, std::size_t across) {
    return "addPoint(\"StartPos" + std::to_string(i) + "\", {" + std::to_string(across) + ", 0, 0}, {0, 0, 0})";
}

INSTANTIATE_TEST_SUITE_P(
    Text, ManyOfAKindCases,
    ::testing::Values(
        ManyOfAKind{"OptionValues", repeated(60, [](std::size_t) { return "fogSetActive(\"x\")"; }),
                    "\"x\" is a text, not a number", "10 more: fogSetActive values the game reads as nothing"},
        ManyOfAKind{"PlayersWithoutStartPoints",
                    repeated(60, [](std::size_t i) { return "player[" + std::to_string(i) + "] = {}"; }),
                    " has no start point", "10 more: players without their start point"},
        ManyOfAKind{"PlayersSetTwice",
                    repeated(120, [](std::size_t i) { return "player[" + std::to_string(i % 60) + "] = {}"; }),
                    " is set 2 times", "10 more: players set more than once"},
        ManyOfAKind{"StartPointsOfNoPlayer",
                    repeated(60, [](std::size_t i) { return point(i, i * 10000); }), " belongs to no player",
                    "10 more: start points that belong to no player"},
        ManyOfAKind{"StartPointsPlacedTwice",
                    repeated(120, [](std::size_t i) { return point(i % 60, i % 60 * 10000); }),
                    " is placed 2 times", "10 more: start points placed more than once"},
        ManyOfAKind{"StartPointsTooClose",
                    repeated(12, [](std::size_t i) { return "player[" + std::to_string(i) + "] = {} " + point(i, 0); }),
                    " units apart", "16 more: start points closer than 5000"}),
    [](const auto& test) { return test.param.name; });

TEST(LineIndex, CountsLineEndsAsLuaDoes) {
    // Two different break characters side by side are one line end, two equal ones are two. The
    // six lines thus start at offsets 0, 3, 6, 8, 10 and 11, the fifth being the empty one between
    // the two "\n".
    const LineIndex lines("a\r\nb\n\rc\rd\n\ne");
    EXPECT_EQ(lines.lineCount(), 6u);
    EXPECT_EQ(lines.lineOf(0), 1u);
    EXPECT_EQ(lines.lineOf(3), 2u);
    EXPECT_EQ(lines.startOf(3), 6u);
    // Offset 7 is the "\r" after c: a break belongs to the line it ends, and the next line begins
    // behind it.
    EXPECT_EQ(lines.lineOf(7), 3u);
    EXPECT_EQ(lines.lineOf(8), 4u);
    EXPECT_EQ(lines.startOf(6), 11u);
    EXPECT_EQ(lines.startOf(9), 12u);
}

// Lines are counted only as far as each question needs, in whatever order the
// questions come; the answers are those of counting the whole text at once.
TEST(LineIndex, AnswersInAnyOrderAsACountOfTheWholeText) {
    std::string text;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 3000; ++i) {
        // The seed is fixed, so each run builds the same text and a failure can be repeated. The
        // unsigned arithmetic wraps around by definition.
        seed = seed * 1103515245u + 12345u;
        // The lowest bits of such a generator repeat after a few steps, so the choice is taken
        // from bit 16 upwards. Three of the sixteen values give a break, often enough for pairs
        // and runs of breaks to occur.
        const std::uint32_t pick = (seed >> 16) % 16;
        text += pick == 0 ? '\r' : pick == 1 ? '\n' : pick == 2 ? "\r\n"[i % 2] : 'x';
    }
    // One place more than the text has characters, because the offset just past the end is a valid
    // question too.
    std::vector<std::size_t> lineAt(text.size() + 1);
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < text.size();) {
        lineAt[at] = starts.size();
        const char c = text[at++];
        if (c != '\n' && c != '\r')
            continue;
        // The second half of a mixed pair still belongs to the line it ends and is skipped here,
        // or the next turn would count it as a line end of its own.
        if (at < text.size() && (text[at] == '\r' || text[at] == '\n') && text[at] != c)
            lineAt[at] = starts.size(), ++at;
        starts.push_back(at);
    }
    lineAt[text.size()] = starts.size();

    // The first question is about the end of the text, so the later ones go back to lines that
    // have already been counted.
    const LineIndex backwards(text);
    // The decrement happens inside the condition, so the body sees text.size() first and 0 last
    // without the unsigned counter wrapping below zero in between.
    for (std::size_t at = text.size() + 1; at-- > 0;)
        ASSERT_EQ(backwards.lineOf(at), lineAt[at]) << at;
    const LineIndex forwards(text);
    // Steps of 7 make the index go on from where the previous question left it, at times in the
    // middle of a line or between the two halves of a break.
    for (std::size_t at = 0; at <= text.size(); at += 7)
        ASSERT_EQ(forwards.lineOf(at), lineAt[at]) << at;
    const LineIndex byLine(text);
    for (std::size_t line = starts.size() + 2; line > 0; line -= std::min<std::size_t>(line, 3))
        EXPECT_EQ(byLine.startOf(line), line <= starts.size() ? starts[line - 1] : text.size()) << line;
    EXPECT_EQ(byLine.lineCount(), starts.size());
}

} // namespace
} // namespace mapwright
