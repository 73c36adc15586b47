/*
 * Checks the translation from both sides: a table of Lua 4 texts with the exact Lua 5.4 text
 * expected for each, and a table of texts that must be reported, with the offset of each finding.
 * The expected translations also go through the real Lua 5.4 parser, which reads them without
 * running them, so the table needs no helper functions. Two single tests cover long strings left
 * open and a whole script that is translated, run and judged by its result.
 */
#include "lua4/Lua4FrontEnd.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <algorithm>
#include <optional>
#include <string>

namespace mapwright {
namespace {

std::size_t lineEnds(std::string_view text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// What the Lua 5.4 parser says about a text it refuses, or nothing when it reads it.
struct ParseError {
    std::string message;
};
// Loads the text in a fresh state without running it. Mode "t" refuses precompiled chunks, and the
// "=" makes Lua show the chunk name as plain "level". The message is copied into a std::string
// because lua_close frees Lua's own.
std::optional<ParseError> compileLua(std::string_view text) {
    lua_State* lua = luaL_newstate();
    std::optional<ParseError> error;
    if (luaL_loadbufferx(lua, text.data(), text.size(), "=level", "t") != LUA_OK)
        error = ParseError{lua_tostring(lua, -1)};
    lua_close(lua);
    return error;
}

// The name becomes part of the test's name, so it must be unique and hold letters, digits or
// underscores. The two texts are compared byte for byte, blanks included.
struct Form {
    std::string name;
    std::string lua4;
    std::string lua54;
};

class Lua4Forms : public ::testing::TestWithParam<Form> {};

// Each form comes out as the Lua 5.4 text that means the same, on the same
// lines, and Lua 5.4 reads it.
TEST_P(Lua4Forms, BecomeLua54OnTheSameLines) {
    const auto translation = Lua4FrontEnd::translate(GetParam().lua4);
    EXPECT_EQ(translation.text, GetParam().lua54);
    EXPECT_EQ(lineEnds(translation.text), lineEnds(GetParam().lua4));
    // GoogleTest evaluates what is streamed after a check just when the check fails, so front() is
    // not called on an empty list here, nor is the empty error read below.
    EXPECT_TRUE(translation.lua5Only.empty()) << translation.lua5Only.front().what;
    const auto error = compileLua(translation.text);
    EXPECT_FALSE(error) << error->message;
}

// Removed characters mostly leave a blank: "% a" becomes "  a", "{;}" becomes "{ }", and "--[["
// becomes "-- [" so that Lua 5.4 opens no block comment. A long string gets a level when it nests,
// since Lua 5.4 would end "[[a [[b]] c]]" at the first "]]". That level must not be closed by the
// content: with "]=]" inside, level 1 is taken and "[==[" is expected. The field "t.\nfalse" keeps
// its line end inside the brackets.
INSTANTIATE_TEST_SUITE_P(
    Lua4, Lua4Forms,
    ::testing::Values(
        Form{"Upvalues", "function f(a)\n  return function() return %a + % a end\nend\n",
             "function f(a)\n  return function() return  a +   a end\nend\n"},
        Form{"ForOverATable", "for k, v in player do\n  n = n + 1\nend -- done\n",
             "for k, v in __lua4for( player ) do\n  n = n + 1\nend -- done\n"},
        Form{"ForOverACallWithCommasInside", "for k,v in f(a, {1, 2}) do end\n",
             "for k,v in __lua4for( f(a, {1, 2}) ) do end\n"},
        Form{"ForWhoseExpressionHoldsAFunction", "for k,v in g(function() while x do end end) do end",
             "for k,v in __lua4for( g(function() while x do end end) ) do end"},
        // The blank for "%" and the helper's "(" go in at one offset.
        Form{"ForOverAnUpvalueWithoutABlank", "for k,v in%t do\nend\n", "for k,v in __lua4for( t ) do\nend\n"},
        Form{"NumericForIsLeftAlone", "for i = 1, 10, 2 do end", "for i = 1, 10, 2 do end"},
        Form{"BlockCommentOpenerIsALineComment", "--[[ a note\nx = 1\n--[==[ ]]\ny = 2 --[[\n",
             "-- [ a note\nx = 1\n-- ==[ ]]\ny = 2 -- [\n"},
        Form{"TrueAndFalseAreNames", "true = 1\nfalse = nil\nif x == true then goto = 2 end\n",
             "__lua4_true = 1\n__lua4_false = nil\nif x == __lua4_true then __lua4_goto = 2 end\n"},
        Form{"TrueAsAField", "t = {true = 1, x = t.true, y = t.\nfalse}\n",
             "t = {[\"true\"] = 1, x = t[\"true\"], y = t[\n\"false\"]}\n"},
        Form{"VarargFunctionsGetArg",
             "function f(a, ...)\n  return arg.n\nend\ng = function(...) return arg[1] end\n",
             "function f(a, ...) local arg = __lua4arg(...)\n  return arg.n\nend\n"
             "g = function(...) local arg = __lua4arg(...) return arg[1] end\n"},
        Form{"NestedLongStrings", "s = [[a [[b]] c]]\nt = [[plain ]=] ]]\n",
             "s = [=[a [[b]] c]=]\nt = [[plain ]=] ]]\n"},
        Form{"NestedLongStringWithLevelsInside", "s = [[ ]=] [[ ]] ]]", "s = [==[ ]=] [[ ]] ]==]"},
        Form{"EscapesLua4TakesAsTheLetter", "s = \"\\q\\x\\z \\n\\065\\\\\"\n", "s = \"qxz \\n\\065\\\\\"\n"},
        Form{"TableParts", "t = {1, 2; x = 1}\nu = {;}\nv = {1,; y = 2}\nw = {x = 1; 3,}\n",
             "t = {1, 2; x = 1}\nu = { }\nv = {1,  y = 2}\nw = {x = 1; 3,}\n"},
        Form{"EndWithACommentAfterTheChunk",
             "function DetermChunk()\n  addPoint(\"StartPos0\", {0, 0, 0}, {0, 0, 0})\nend -- DetermChunk\n",
             "function DetermChunk()\n  addPoint(\"StartPos0\", {0, 0, 0}, {0, 0, 0})\nend -- DetermChunk\n"},
        // A function in a table has statements, not table items.
        Form{"FunctionInATable", "t = {1, function(...) local a, b = 1; true = a end, 2}",
             "t = {1, function(...) local arg = __lua4arg(...) local a, b = 1; __lua4_true = a end, 2}"},
        Form{"PercentInStringsAndComments", "s = \"50%\" -- 20% more\n", "s = \"50%\" -- 20% more\n"},
        Form{"BreakAsTheLastStatement", "while 1 do if x then break; end break end",
             "while 1 do if x then break; end break end"}),
    [](const auto& test) { return test.param.name; });

struct Refused {
    std::string name;
    std::string text;
    // Each finding's start and offset.
    std::vector<std::pair<std::string, std::size_t>> expected;
};

class Lua5OnlyForms : public ::testing::TestWithParam<Refused> {};

// What the game's Lua refuses stays refused, in order, where it stands.
TEST_P(Lua5OnlyForms, AreFindings) {
    const auto translation = Lua4FrontEnd::translate(GetParam().text);
    std::string all;
    for (const auto& finding : translation.lua5Only)
        all += std::to_string(finding.offset) + " " + std::string(finding.what) + "\n";
    // The sizes must match before the loop indexes both lists; the text gathered above shows each
    // finding when they do not.
    ASSERT_EQ(translation.lua5Only.size(), GetParam().expected.size()) << all;
    for (std::size_t i = 0; i < GetParam().expected.size(); ++i) {
        // rfind with position 0 can match at the start alone, so this is a prefix test and the
        // expected text may leave out the rest of the message.
        EXPECT_EQ(translation.lua5Only[i].what.rfind(GetParam().expected[i].first, 0), 0u) << all;
        EXPECT_EQ(translation.lua5Only[i].offset, GetParam().expected[i].second) << all;
    }
}

// Offsets count bytes from 0 over the whole text: in "goto done\n::done::" the label stands at 10,
// after nine characters and a line end. A mixed table is reported at its opening brace, and nested
// tables are judged one by one, so the last table of that case gives no finding. The "..." in a
// parameter list at 11 is accepted, while the one returned at 23 is not.
INSTANTIATE_TEST_SUITE_P(
    Lua5, Lua5OnlyForms,
    ::testing::Values(
        Refused{"Goto", "goto done\n::done::", {{"goto", 0}, {"a label", 10}}},
        Refused{"Operators",
                "x = 7 // 2 >> 1 & 3 | ~4\ny = #t\nz = 0x10",
                {{"the integer division", 6},
                 {"a bitwise operator", 11},
                 {"a bitwise operator", 16},
                 {"a bitwise operator", 20},
                 {"a bitwise operator", 22},
                 {"the length operator", 29},
                 {"a hexadecimal number", 36}}},
        Refused{"Attributes", "local x <const> = 1", {{"a local attribute", 8}}},
        Refused{"LongStringWithLevels", "s = [==[ x ]==]", {{"a long string with =", 4}}},
        Refused{"ForOverOneName", "for k in t do end", {{"a for over one name", 0}}},
        Refused{"ForOverThreeNames", "for a, b, c in t do end", {{"a for over more than two names", 0}}},
        Refused{"ForWithSeveralExpressions", "for k, v in next, t do end", {{"a for with more than one", 11}}},
        Refused{"VarargAsAValue", "function f(...) return ... end\nx = ...", {{"\"...\" as a value", 23},
                                                                              {"\"...\" as a value", 35}}},
        // Lua 5.4 would end it at the "]]" that closes the inner "[[", and
        // read on as if nothing were wrong.
        Refused{"NestedLongStringThatNeverEnds", "x = 1\ny = [[ [[ ]]\nz = 2", {{"a long string whose", 10}}},
        Refused{"LocalFunction", "local function f() end", {{"local function", 0}}},
        Refused{"StatementAfterBreak", "while 1 do break x = 1 end", {{"a statement after break", 17}}},
        Refused{"MixedTables",
                "t = {1, x = 2}\nu = {x = 1; y = 2}\nv = {1; 2}\nw = {1; x = 1; 2}\nok = {{1}, {x = 1}}",
                {{"a table mixing", 4}, {"a table mixing", 19}, {"a table mixing", 38}, {"a table mixing", 49}}}),
    [](const auto& test) { return test.param.name; });

// A nested long string that never ends stays unfinished for Lua 5.4, so a
// runner refuses it too, whatever "]" and "=" it holds.
TEST(Lua4FrontEnd, NestedLongStringThatNeverEndsStaysUnfinished) {
    // In the first text the inner string is closed and the outer is not. The second also holds
    // "]=]" and "]==]", so opening it at level 0, 1 or 2 would let Lua 5.4 find an end. The third
    // closes two inner strings and stops without a line end.
    for (const std::string text : {"x = [[ [[ ]]\ny = 1\n", "x = [[ [[ ]=] ]] ]==]\n", "x = [[a[[b]]c[[d]]"}) {
        const auto translation = Lua4FrontEnd::translate(text);
        ASSERT_EQ(translation.lua5Only.size(), 1u) << text;
        EXPECT_FALSE(translation.lua5Only.front().lua5);
        EXPECT_EQ(lineEnds(translation.text), lineEnds(text));
        const auto error = compileLua(translation.text);
        ASSERT_TRUE(error) << translation.text;
        EXPECT_NE(error->message.find("unfinished long string (starting at line 1)"), std::string::npos)
            << error->message;
    }
}

// The translated text runs as the game runs the original, given the two
// helpers a runner defines.
TEST(Lua4FrontEnd, TranslatedTextRunsAsLua4Would) {
    // The loop over t makes n 3. sum skips the nil, adds 1 and 3 and counts three arguments,
    // giving "4/3"; make(10)(3) gives 13. The name true is still nil when compared, so unset
    // becomes 1, and it is 5 by the time the result is joined.
    const std::string level = "local t = {a = 1, b = 2}\n"
                              "function sum(...)\n"
                              "  local s = 0\n"
                              "  for i = 1, arg.n do if arg[i] then s = s + arg[i] end end\n"
                              "  return s .. \"/\" .. arg.n\n"
                              "end\n"
                              "function make(x)\n"
                              "  return function(y) return %x + y end\n"
                              "end\n"
                              "n = 0\n"
                              "for k, v in t do n = n + v end\n"
                              "if true == nil then unset = 1 end\n"
                              "true = 5\n"
                              "result = sum(1, nil, 3) .. \" \" .. make(10)(n) .. \" \" .. true .. \" \" .. unset\n";
    const auto translation = Lua4FrontEnd::translate(level);
    ASSERT_TRUE(translation.lua5Only.empty());
    EXPECT_TRUE(translation.callsForHelper);
    EXPECT_TRUE(translation.callsArgHelper);

    lua_State* lua = luaL_newstate();
    luaL_openlibs(lua);
    // The helpers must exist before the translated text runs, because it calls them as globals.
    // select('#', ...) counts nil arguments too, so sum(1, nil, 3) sees n = 3, which the length of
    // a table with a hole would not guarantee.
    const std::string helpers =
        "function __lua4for(t) assert(type(t) == 'table') return next, t, nil end\n"
        "function __lua4arg(...) return {n = select('#', ...), ...} end\n";
    ASSERT_EQ(luaL_dostring(lua, helpers.c_str()), LUA_OK);
    ASSERT_EQ(luaL_dostring(lua, translation.text.c_str()), LUA_OK) << lua_tostring(lua, -1);
    lua_getglobal(lua, "result");
    EXPECT_STREQ(lua_tostring(lua, -1), "4/3 13 5 1");
    lua_close(lua);
}

} // namespace
} // namespace mapwright
