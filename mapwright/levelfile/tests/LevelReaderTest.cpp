/*
 * Checks that LevelReader runs a level's Lua in a sandbox, refuses what goes beyond its limits and
 * turns the rest into options, rows, objects and a kept custom script. The sandbox tests compare
 * refusal messages; the Lua 4 and line break tests compare what is read from small levels. The
 * RoundTrip tests read a level, apply it to a fresh store and document, and generate it again.
 * Text from the writer has to come back byte for byte, while hand-written text has to give the
 * same game, which gameView records by running both versions. The fixture works in a temporary
 * folder, since custom scripts are kept as files there.
 */
#include "levelfile/LevelReader.h"

#include "levelfile/LevelCheck.h"
#include "levelfile/LuaSandbox.h"

#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include "../../document/tests/LuaSyntax.h"
#include "platform/tests/TempFolder.h"

#include <algorithm>
#include <random>
#include <map>
#include <cmath>
#include <filesystem>
#include <tuple>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;
using Kind = PlacedObject::Kind;

// Ends the last line with a break too, which is the form the writer's own levels have.
std::string crlf(const Lines& lines) {
    return platform::joinLines(lines, platform::FinalBreak::Yes);
}

std::string levelWith(const Lines& determ, const Lines& top = {}) {
    Lines lines = top;
    lines.push_back("function DetermChunk()");
    lines.insert(lines.end(), determ.begin(), determ.end());
    lines.push_back("end");
    return crlf(lines);
}

// Gives the message of the refusal, or a fixed sentence when the level reads, so that a level
// wrongly accepted fails the search for the expected text. Only LevelReadError is caught; any
// other exception leaves the helper and fails the test. The default limits are one million steps
// of work and 16 MB, small enough for an endless loop to stop quickly.
std::string refusal(const std::string& text, const SandboxLimits& limits = {1'000'000, 16u * 1024 * 1024}) {
    try {
        LevelReader::read("Bad.level", text, std::nullopt, limits);
    } catch (const LevelReadError& error) {
        return error.what();
    }
    return "read without complaint";
}

TEST(LevelReaderSandbox, RefusesWhatALevelMayNotDoNamingFileAndLine) {
    // The length is passed because the bytes contain zeros: built from the pointer alone, the
    // string would end at the first zero and hold just four bytes.
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01", 16);
    // Each case gives a name, a level and a part of the message it must bring. Which limit answers
    // matters: doubling a string reaches 16 MB after 24 turns and so runs out of memory, while
    // growing it by one byte copies about n * n / 2 bytes in n turns, passes a million after some
    // 1400 turns and runs out of time with a string still tiny. Removed globals show up as nil
    // values, named with the line that uses them.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"endless loop", levelWith({"local n = 0", "while 1 do n = n + 1 end"}),
         "Bad.level:3: the level runs too long"},
        {"a string grown a byte at a time, each step copying it all",
         levelWith({"local s = \"x\"", "while 1 do s = s .. 3 end"}), "Bad.level:3: the level runs too long"},
        {"endless loop hiding in pcall",
         levelWith({"while 1 do", "  pcall(function() while 1 do end end)", "end"}), "runs too long"},
        {"os.execute", levelWith({"os.execute(\"touch hacked\")"}),
         "Bad.level:2: attempt to index a nil value (global 'os')"},
        {"io.open", levelWith({"", "io.open(\"x\", \"w\")"}),
         "Bad.level:3: attempt to index a nil value (global 'io')"},
        {"require", levelWith({"require(\"os\")"}),
         "Bad.level:2: attempt to call a nil value (global 'require')"},
        {"load", levelWith({"load(\"return 1\")()"}),
         "Bad.level:2: attempt to call a nil value (global 'load')"},
        {"dofile", levelWith({"dofile(\"/etc/passwd\")"}),
         "Bad.level:2: attempt to call a nil value (global 'dofile')"},
        {"string patterns", levelWith({"string.find(\"aaaa\", \"a-a-b\")"}),
         "Bad.level:2: attempt to call a nil value"},
        {"memory bomb", levelWith({"local s = \"x\"", "while 1 do s = s .. s end"}),
         "Bad.level:3: the level needs more memory than a level may use (16 MB)"},
        {"one huge string", levelWith({"local s = string.rep(\"x\", 2^30)"}),
         "Bad.level:2: the level needs more memory"},
        {"picture", jpeg, "Bad.level: not a level: it is not Lua text"},
        {"precompiled chunk", "\x1bLua\x54", "Bad.level: not a level: attempt to load a binary chunk"},
        {"syntax error", levelWith({"addPebble(\"rock\", {1,2,3}, 0,0,0", "x = = 1"}), "Bad.level:3:"},
        // The game's Lua nests [[ ]]: the "]]" closes the inner "[[" only.
        {"long string never ending", levelWith({"x = [[ [[ ]]"}), "unfinished long string (starting at line 2)"},
        {"position of the wrong type", levelWith({"addPoint(\"StartPos0\", 5, {0,0,0})"}),
         "Bad.level:2: addPoint: argument 2 must be a table of three numbers, not number"},
        {"position with a text", levelWith({"addPebble(\"rock\", {1,\"2\",3}, 0,0,0)"}),
         "Bad.level:2: addPebble: argument 2 must be a table of three numbers"},
        {"size as text", levelWith({"addDustCloud(\"polySurface1\",\"d\",{0,0,0},{1,1,1,1},0,\"big\")"}),
         "Bad.level:2: addDustCloud: argument 6 must be a number, not string"},
        {"unknown engine call", levelWith({"spawnDragon(1)"}),
         "Bad.level:2: attempt to call a nil value (global 'spawnDragon')"},
        // What the check reports as Lua 5 only, which Lua 5.4 would run.
        {"integer division", levelWith({"local x = 7 // 2"}), "Bad.level:2: the integer division // is Lua 5 only"},
        {"goto", levelWith({"goto done", "::done::"}), "Bad.level:2: goto is Lua 5 only"},
        {"length operator", levelWith({"", "local n = #{}"}), "Bad.level:3: the length operator # is Lua 5 only"},
        {"to-be-closed local", levelWith({"local f <close> = nil"}),
         "Bad.level:2: a local attribute <const> or <close> is Lua 5 only"},
        {"no DetermChunk", "levelDesc=\"x\"\r\n",
         "Bad.level: not a level: it defines no function DetermChunk"},
        {"error in the chunk", "error(\"broken header\")\r\n", "Bad.level:1: broken header"},
    };
    for (const auto& [what, text, expected] : cases)
        EXPECT_NE(refusal(text).find(expected), std::string::npos) << what << ": " << refusal(text);

    // What the stand-ins record counts against the memory too, and a pcall of the
    // level's own cannot hide that it ran out.
    const SandboxLimits longRun{20'000'000, 2u * 1024 * 1024};
    // The run limit is twenty times the usual one and the memory only 2 MB, so that memory gives
    // out first in both levels. The first fills it with recorded placements, which live outside
    // the level's own tables; the second fills a table inside a pcall, which would otherwise catch
    // the error and let the level end normally.
    for (const std::string& text :
         {levelWith({"for i = 1, 10000000 do addPebble(\"r\", {1,2,3}, 0, 0, 0) end"}),
          levelWith({"pcall(function() local t, n = {}, 0 while 1 do n = n + 1 t[n] = 1 end end)"})})
        EXPECT_NE(refusal(text, longRun).find("needs more memory"), std::string::npos) << refusal(text, longRun);
}

// Work Lua does outside its instructions: finalizers, which run with the hook
// switched off, and library loops over a size a table's __len or an argument
// claims. Each must stop at the limit instead of running for ages; the C
// functions as __index and __newindex run no instruction either.
TEST(LevelReaderSandbox, WorkOutsideLuaInstructionsIsRefusedOrCounted) {
    // LEN is a placeholder for the length the table claims to have. The table itself stays empty,
    // so a library function that believes the claim would loop over entries that do not exist.
    const std::string lying = "local t = setmetatable({}, {__len = function() return LEN end, "
                              "__index = rawlen, __newindex = rawequal})";
    const auto claiming = [&](const std::string& length, const std::string& then) {
        std::string line = lying;
        line.replace(line.find("LEN"), 3, length);
        return levelWith({line, then});
    };
    // The claimed sizes are as large as each library function takes: table.sort in Lua 5.4 turns
    // down anything from 2^31 - 1 upward with an error of its own, so 2^31 - 2 is the largest that
    // gets to the sorting. In the shared table cases seven tables of 16 entries stand for 16^7,
    // about 268 million, numbers once written out. The heap stays tiny there, so the work of
    // writing has to be counted while it is done.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"endless finalizer", "setmetatable({}, {__gc = function() while 1 do end end})\r\n" + levelWith({}),
         "Bad.level:1: setmetatable: a level may not set a finalizer (__gc)"},
        {"finalizer that is not a function", levelWith({"setmetatable({}, {__gc = 1})"}),
         "may not set a finalizer"},
        {"table.move over 10^15 slots", levelWith({"table.move({}, 1, 1e15, 2)"}), "Bad.level:2: the level runs too long"},
        {"table.insert before 2^62 entries", claiming("2^62", "table.insert(t, 1, \"x\")"), "runs too long"},
        // Lua 4's tinsert and tremove take the size from t.n, never from __len.
        {"tinsert before 2^62 entries", levelWith({"local t = {n = 2^62}", "tinsert(t, 1, \"x\")"}),
         "runs too long"},
        {"table.remove of 2^53 entries", claiming("2^53", "table.remove(t, 1)"), "runs too long"},
        {"tremove of 2^53 entries", levelWith({"local t = {n = 2^53}", "tremove(t, 1)"}), "runs too long"},
        {"table.concat of 2^40 entries", claiming("2^40", "table.concat(t)"), "runs too long"},
        {"table.sort of 2^31 - 2 entries", claiming("2^31 - 2", "table.sort(t)"), "runs too long"},
        {"string.rep of nothing 2^62 times", levelWith({"string.rep(\"\", 2^62)"}), "runs too long"},
        {"the same as a method", levelWith({"local s = (\"\"):rep(2^62, \"\")"}), "runs too long"},
        {"a pcall cannot swallow the stop",
         levelWith({"pcall(table.move, {}, 1, 1e15, 2)", "while 1 do end"}), "runs too long"},
        // Recorded arguments and the player table are written out as
        // constants: a table holding one subtable many times over would be
        // written out each time.
        {"a recorded argument sharing its subtables 16^7 times",
         levelWith({"setLightSpecular(t)"},
                   {"local t = {1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1}",
                    "for level = 1, 6 do local u = {} for i = 1, 16 do u[i] = t end t = u end"}),
         "Bad.level:4: the level runs too long"},
        {"a player table sharing its subtables 16^7 times",
         levelWith({}, {"player = {1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1}",
                        "for level = 1, 6 do local u = {} for i = 1, 16 do u[i] = player end player = u end"}),
         "runs too long"},
        {"a pattern with a repetition, charged for each length it may try",
         levelWith({"local s = strrep(\"a\", 1024)", "for i = 1, 1000 do strfind(s, \"a.-b\") end"}),
         "Bad.level:3: the level runs too long"},
    };
    for (const auto& [what, text, expected] : cases)
        EXPECT_NE(refusal(text).find(expected), std::string::npos) << what << ": " << refusal(text);
    const std::string longTexts = levelWith(
        {"setLightSpecular(t)"}, {"local s, t = strrep(\"x\", 100000), {}", "for i = 1, 1000 do t[i] = s end"});
    EXPECT_NE(refusal(longTexts, {200'000'000, 16u * 1024 * 1024})
                  .find("Bad.level:4: the level needs more memory than a level may use (16 MB)"),
              std::string::npos)
        << refusal(longTexts, {200'000'000, 16u * 1024 * 1024});

    // Setting __gc after the metatable makes no finalizer; the library
    // functions still do their work on ordinary tables.
    const auto level = LevelReader::read(
        "Ok.level",
        levelWith({"local mt = {}", "setmetatable({}, mt)", "mt.__gc = function() while 1 do end end",
                   "local t = {5, 3, 9, 1}", "table.sort(t)", "table.insert(t, 1, 0)", "tinsert(t, 7)",
                   "table.remove(t, 2)", "table.move(t, 1, 3, 2)", "local s = table.concat(t, \",\")",
                   "local a, b = table.unpack({4, 6})", "table.sort(t, function(x, y) return x > y end)",
                   "addPebble(s .. string.rep(\"x\", 2, \"-\"), {a, b, t[1]}, 0, 0, 0)"}),
        std::nullopt, {1'000'000, 16u * 1024 * 1024});
    // The table goes from {1,3,5,9} after sorting to {0,1,3,5,9,7} after both inserts, {0,3,5,9,7}
    // after the remove and {0,0,3,5,7} after the move. Sorted downward its first entry is 7. With
    // a = 4 and b = 6 the pebble is written {4, 6, 7}, which is x 4, y 7, z 6 in map units.
    ASSERT_EQ(level.objects.size(), 1u);
    EXPECT_EQ(std::tuple(level.objects[0].x, level.objects[0].y, level.objects[0].z), std::tuple(4.0, 7.0, 6.0));
}

// No level may bring the program down: every call into the state is
// protected, and numbers out of range are refused, not converted.
TEST(LevelReaderSandbox, NoLevelAbortsTheReader) {
    // The reader's own lookups of DetermChunk and NonDetermChunk go through _G, so a failing or
    // endless __index runs outside any call the level makes. The first case leaves out
    // DetermChunk, the next two define it and are caught at the missing NonDetermChunk. Error
    // values need care as well: a number reads as its text, a table gets a fixed description. The
    // random bounds are refused because 2^63, 2^70 and nan have no 64-bit integer form.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"_G whose __index fails, no DetermChunk",
         "setmetatable(_G, {__index = function() error(\"lookup refused\") end})\r\n",
         "Bad.level:1: lookup refused"},
        {"_G whose __index fails, no NonDetermChunk",
         levelWith({}, {"setmetatable(_G, {__index = function() error(\"lookup refused\") end})"}),
         "Bad.level:1: lookup refused"},
        {"_G whose __index never ends",
         levelWith({}, {"setmetatable(_G, {__index = function() while 1 do end end})"}), "runs too long"},
        {"an error that is a number", levelWith({"error(42)"}), "42"},
        {"an error that is a table", levelWith({"error({})"}), "an error that is not a text"},
        {"random(2^63)", levelWith({"random(2^63)"}), "Bad.level:2: random: bound"},
        {"random(1, 2^70)", levelWith({"random(1, 2^70)"}), "out of range"},
        {"random(nan)", levelWith({"random(0/0)"}), "out of range"},
    };
    for (const auto& [what, text, expected] : cases)
        EXPECT_NE(refusal(text).find(expected), std::string::npos) << what << ": " << refusal(text);
    // The largest bounds that have an integer form still draw.
    const auto level = LevelReader::read(
        "Ok.level", levelWith({"local r = random(-2^62, 2^62)", "addPebble(\"p\", {r - r, 0, 0}, 0, 0, 0)"}),
        std::nullopt);
    // The value drawn is not known, so r - r cancels it; that the pebble exists shows that the
    // draw went through.
    EXPECT_EQ(level.objects.size(), 1u);
}

// What the reader keeps of a level counts against the level's memory as the
// Lua heap does: a small file of many lines or tokens is refused, not read
// into gigabytes of line and token tables.
TEST(LevelReaderSandbox, WhatTheReaderKeepsCountsAgainstTheMemoryLimit) {
    // Both texts are one or two million bytes and would fit into 16 MB as they are. What goes over
    // the limit is the record kept for each line or token, which is many times larger than the
    // single character it stands for.
    const SandboxLimits small{1'000'000, 16u * 1024 * 1024};
    for (const auto& [what, text] : std::vector<std::pair<std::string, std::string>>{
             {"a million empty lines", std::string(1'000'000, '\n') + levelWith({})},
             {"two million semicolons", levelWith({std::string(2'000'000, ';')})},
         })
        EXPECT_NE(refusal(text, small).find("Bad.level: the level needs more memory than a level may use (16 MB)"),
                  std::string::npos)
            << what << ": " << refusal(text, small);
    // A level of thousands of objects still fits the same limit.
    Lines many;
    // The counterpart to the refusals: 5000 placements on lines of their own must stay under the
    // same 16 MB, so the charge for a line, token or object cannot be set too high.
    for (int i = 0; i < 5'000; ++i)
        many.push_back("addPebble(\"p\", {" + std::to_string(i) + ", 0, 0}, 0, 0, 0)");
    EXPECT_EQ(LevelReader::read("Ok.level", levelWith(many), std::nullopt, small).objects.size(), 5'000u);
}

// Runs each placement call once beside Lua 4 functions such as tinsert, getn, mod and floor as
// globals, and checks the kind, position, size and line recorded for each object.
TEST(LevelReaderSandbox, LuaFourGlobalsWorkAndEachPlacementIsRecordedInMapUnits) {
    const auto level = LevelReader::read(
        "Ok.level",
        levelWith({
            "addPoint(\"StartPos0\",{100,200,300},{0,0,0})",
            "addPebble(\"p\",{1,2,3},0,0,0)",
            "addDustCloud(\"polySurface1\",\"d\",{4,5,6},{1,1,1,1},0,7000)",
            "addAsteroid(\"a\",{7,8,9},100,100,100,100,100)",
            "ringAdd(10,11,12,5000,10)",
            "addNebula(\"n\",\"t\",{13,14,15},{1,1,1,1},0,9000)",
            "local t = {1, 2}",
            "tinsert(t, 3)",
            "asteroidAdd(floor(sin(90) * getn(t)),mod(7, 4),sqrt(16),\"Box\",nil,0,0,0,0,0)",
            "for k, v in {a = 1} do addPebble(k, {v, 0, 0}, 0, 0, 0) end",
            "for i, v in ipairs({5}) do addPebble(\"p\", {v, 0, i}, 0, 0, 0) end",
        }),
        std::nullopt);
    const std::vector<std::tuple<Kind, double, double, double, double, std::size_t>> expected{
        {Kind::StartPoint, 100, 300, 200, 0, 2}, {Kind::Pebble, 1, 3, 2, 0, 3},
        {Kind::DustCloud, 4, 6, 5, 7000, 4},     {Kind::Asteroid, 7, 9, 8, 0, 5},
        {Kind::Ring, 10, 11, 12, 0, 6},          {Kind::Nebula, 13, 15, 14, 9000, 7},
        {Kind::Template, 3, 3, 4, 0, 10},        {Kind::Pebble, 1, 0, 0, 0, 11},
        {Kind::Pebble, 5, 1, 0, 0, 12},
    };
    ASSERT_EQ(level.objects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& object = level.objects[i];
        EXPECT_EQ(std::tuple(object.kind, object.x, object.y, object.z, object.size, object.line),
                  expected[i])
            << i;
    }
}

// Lua 4 has one kind of number and writes 4 / 2 as "2", where Lua 5.4 makes a float of every
// division and power and would write "2.0". The cases put such results at different places in a
// concatenation: after a text, between texts, behind a function call, inside brackets and in an
// and/or branch.
TEST(LevelReaderLua4, NumbersJoinIntoTextAsLuaFourWritesThem) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"\"Gate \" .. 4 / 2", "Gate 2"},
        {"\"x\" .. 10 / 4 .. \"y\"", "x2.5y"},
        {"2 ^ 2 .. \"|\" .. -4 / 2 .. \"|\" .. strlen(\"ab\") * 1.0", "4|-2|2"},
        {"\"p\" .. t[1] / 2 .. f(3) .. t.y * 0.5", "p433"},
        {"\"s\" .. (\"ab\"):len() / 1 .. (\"|\" .. 6 / 3)", "s2|2"},
        {"1 < 2 and \"yes \" .. 8 / 4 or \"no\"", "yes 2"},
    };
    // Every expression sees the same t and f, so "p433" comes from t[1] / 2 = 4, f(3) = 3 and t.y
    // * 0.5 = 3. The text is assigned to levelDesc because the reader hands that global back as
    // the option "Description".
    for (const auto& [expression, expected] : cases) {
        const auto level = LevelReader::read(
            "Lua4.level",
            levelWith({}, {"local t = {8; y = 6}", "local f = function(n) return n / 1 end",
                           "levelDesc = " + expression}),
            std::nullopt);
        const auto description = std::find_if(level.options.begin(), level.options.end(),
                                              [](const auto& option) { return option.first == "Description"; });
        // The next line reads through the iterator, so a missing option has to end the test first.
        ASSERT_NE(description, level.options.end()) << expression;
        EXPECT_EQ(description->second, expected) << expression;
    }
    // Inside a Lua 4 loop over a table as well.
    const auto looped = LevelReader::read(
        "Loop.level", levelWith({}, {"for k, v in {a = 4 / 2} do levelDesc = k .. v end"}), std::nullopt);
    // The loop variable k is "a" and v is 4 / 2, which joins to "a2".
    EXPECT_NE(std::find(looped.options.begin(), looped.options.end(),
                        std::pair<std::string, std::string>{"Description", "a2"}),
              looped.options.end());
}

// Uses what Lua 4 allows and Lua 5.4 reads differently or refuses: "--[[" as a comment of one
// line, true as an ordinary name, arg with its count n, the upvalue %base and a loop straight over
// a table.
TEST(LevelReaderLua4, ALevelInTheGamesLuaRunsThroughTheFrontEnd) {
    const std::string text = crlf({
        "--[[ a note in Lua 4: the next line is code",
        "true = 1",
        "base = 100",
        "function place(...)",
        "    for i = 1, arg.n do addPebble(\"p\", {arg[i], 0, 0}, 0, 0, 0) end",
        "end",
        "function DetermChunk()",
        "    local shift = function(x) return x + %base end",
        "    place(shift(1), true * 2)",
        "    for k, v in {a = 5} do addPebble(k, {v, 0, 0}, 0, 0, 0) end",
        "end -- DetermChunk",
    });
    const auto level = LevelReader::read("Lua4.level", text, std::nullopt);
    std::vector<double> xs;
    for (const auto& object : level.objects)
        xs.push_back(object.x);
    // shift(1) adds the upvalue 100 to 1, true * 2 is 2 because true was set to 1, and the table
    // loop gives 5. Had "--[[" opened a block comment, the assignment to true would have been
    // swallowed with everything after it.
    EXPECT_EQ(xs, (std::vector<double>{101, 2, 5}));
}

// Levels written by the writer, then read back and written again.
struct RoundTrip : ::testing::Test {
    platform::test::TempFolder folder;
    OptionStore options;
    LevelDocument document;
    std::string editor;

    // Makes the scripts folder the current one, as the writer and keepCustomScript use bare file
    // names. The tests therefore write "scripts/Map.txt" through folder, which counts from the
    // temporary folder, and read the same file back as "Map.txt".
    RoundTrip() {
        std::filesystem::create_directories(folder.path() / "scripts");
        platform::setCurrentFolder("scripts");
    }

    // Works out the level size from the options before the writer runs, with fresh derived values
    // each time, so nothing carries over from one generated level to the next. The static form
    // lets reopen use it with its own store and rows in place of the fixture's.
    static std::string generate(const OptionStore& store, const LevelDocument& rows, bool header,
                                const std::vector<ScriptListItem>& scripts, std::string& editorText) {
        DerivedValues derived;
        derived.deriveLevelSize(store);
        LevelScriptWriter writer(store, derived, rows);
        writer.generate(header, scripts, editorText);
        return writer.script();
    }

    // Opens the text as a level and generates it again as the window would:
    // the options and rows replaced, the kept script ticked alone.
    std::string reopen(const std::string& text, const std::string& name = "Map.level",
                       OpenedLevel* out = nullptr) {
        // The header script is optional. Without the file the reader gets nullopt, and
        // level.headerScript then decides whether the level is written again with a header.
        std::optional<std::string> header;
        if (platform::fileExists(LevelScriptWriter::kHeaderScript))
            header = platform::readFile(LevelScriptWriter::kHeaderScript);
        OpenedLevel level = LevelReader::read(name, text, header);
        OptionStore reopened;
        LevelDocument rows;
        // The store and the document start empty, so what the second text contains can come from
        // the opened level alone and not from the fixture's options or rows.
        LevelReader::apply(level, reopened, rows);
        std::vector<ScriptListItem> scripts;
        // The script list holds the name keepCustomScript returns, which can differ from the
        // level's name when that file already exists with other content. A level without custom
        // code creates no file and ticks nothing.
        if (!level.customScript.empty())
            scripts.push_back(
                {LevelReader::keepCustomScript(LevelReader::levelName(name), level.customScript), true});
        std::string editorText;
        const std::string again = generate(reopened, rows, level.headerScript, scripts, editorText);
        // The level is moved out last, because generate still needs its headerScript flag and the
        // script list its customScript.
        if (out)
            *out = std::move(level);
        return again;
    }
};

// Feeds every kind of row through the writer, the reader and the writer again, on its own and
// mixed with a header, custom scripts and changed options, and expects the same text both times.
TEST_F(RoundTrip, EveryFormTheWriterWritesComesBackAsTheSameLevel) {
    folder.write("data/headerScript.ini",
                 "-- the mod's header\r\nfunction asteroidAdd(x, y, z, kind, t, a, b, c, d, e)\r\n"
                 "end\r\nringAdd = function() end\r\n");
    folder.write("scripts/pebble_ring.txt",
                 "-- pebbles every 30 degrees\r\nfor angle = 0, 330, 30 do\r\n"
                 "    addPebble(\"Pebble_1\", {24000 * cos(angle), 0, 24000 * sin(angle)}, 0, 0, 0)\r\n"
                 "end\r\n");
    folder.write("scripts/salvage.txt", "addSalvage(\"Slv\", {0, 0, 3000}, 100, 0, 0, 0, 0)\r\n");
    const Lines players{
        "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
        "Player1point=addPoint(\"StartPos1\",{20000,0,20000},{0,0,0})",
        "Player0=player[0]={id=0,name=\"Hiigaran\",resources=3000,raceID=1,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,-1500,-20000},{0,0,0})",
    };
    // The second ringAdd has a line break inside its statement and the ringAdd rows end in one,
    // while the other rows have none. The break is part of the row's value and has to survive for
    // the text to match.
    const Lines rings{
        "ringADD=ringAdd(100,200,300,12000,24,\"morvane_asteroid_small\",0)\r\n",
        "ringADD=ringAdd(-100,-200,0,20000,36,\r\n\"morvane_asteroid_large\",1000)\r\n",
        "ringADD=addDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{1200,0,-800},{1,1,1,1},45,10000)",
        "ringADD=addPebble(\"rock1\",{1200,3000,-800},0,0,0)",
        "ringADD=addAsteroid(\"Asteroid_3\",{-5,6,7},100,100,100,100,100)",
    };
    // Each local row defines a table that an asteroidADD row names as its fifth argument. The
    // random calls must come back as calls: if the numbers drawn while reading were written
    // instead, the texts would differ.
    const Lines locals{
        "local=local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\",type=\"hgn_scout\","
        "rotation={0,random(0,360),0,},player=-1,number=1,},}",
        "asteroidADD=asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)",
        "local=local "
        "neb2={neb2={class=\"Nebula\",kind=\"neb2\",type=\"neb\",color={1,1,1,1},size=25000,number=1,},}",
        "asteroidADD=asteroidAdd(0,0,0,\"Box\",neb2,random(6000, 18000), random(6000, 18000), random(6000, "
        "18000), "
        "random(0, 360), random(0, 360))",
    };
    const Lines templates{
        "asteroidADD=asteroidAdd(-8000,6000,0,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, random(0, 360), "
        "random(0, 360))\r\n",
        "asteroidADD=asteroidAdd(1,2,3,\"Box\", hgn_carrier,\r\n 0, 0, 0, 0, 0)\r\n",
    };
    const Lines nebula{"Nebula=addNebula(\"Neb1\",\"M05_Nebula\",{0,0,0},{1,1,1,1},0,8000)"};
    const auto join = [](std::initializer_list<Lines> parts) {
        Lines all;
        for (const auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    };
    struct Case {
        const char* what;
        Lines rows;
        bool header;
        std::vector<ScriptListItem> scripts;
        Lines optionRows;
    };
    // The same script is listed twice in one case, unticked and then ticked, so the tick and not
    // the mere name decides what is written. The last case mixes the kinds of rows in an order
    // other than the writer's and changes several options at once.
    const std::vector<Case> cases{
        {"empty", {}, false, {}, {}},
        {"players", players, false, {}, {}},
        {"every ringADD form", rings, false, {}, {}},
        {"local squadrons and nebulae", locals, false, {}, {}},
        {"templates", templates, false, {}, {}},
        {"nebula rows", nebula, false, {}, {}},
        {"header script", players, true, {}, {}},
        {"ticked custom scripts",
         join({players, rings, locals}),
         true,
         {{"pebble_ring.txt", true}, {"salvage.txt", false}, {"salvage.txt", true}},
         {}},
        {"everything, options changed",
         join({locals, players, templates, rings, nebula}),
         true,
         {{"pebble_ring.txt", true}},
         {"Description=Twin Rings", "Players=4", "Level Size= 20000", "FogSetActive=1", "GlareIntensity=0.5",
          "LevelShadowColour=0.1, 0.2, 0.3, 1", "CameraDistances=50000, 90000", "Background=m07"}},
    };
    for (const auto& c : cases) {
        OptionStore store;
        for (const auto& row : c.optionRows)
            store.setValue(NameValueList::nameOf(row), NameValueList::valueOf(row));
        LevelDocument rows;
        rows.appendLines(c.rows);
        std::string editorText;
        const std::string written = generate(store, rows, c.header, c.scripts, editorText);
        // A text that is not valid Lua would fail in the reader with a less direct message, so it
        // ends the test here.
        ASSERT_TRUE(test::luaAccepts(written)) << c.what;
        OpenedLevel level;
        const std::string again = reopen(written, "Map.level", &level);
        EXPECT_EQ(again, written) << c.what;
        EXPECT_EQ(level.headerScript, c.header) << c.what;
        // Custom code must be found exactly when a script was ticked. Finding some without one
        // would mean that a line of the writer's own was not recognised.
        EXPECT_EQ(level.customScript.empty(),
                  std::none_of(c.scripts.begin(), c.scripts.end(), [](const auto& s) { return s.checked; }))
            << c.what;
        // The options the level sets come back under their names.
        for (const auto& row : c.optionRows) {
            const auto name = std::string(NameValueList::nameOf(row));
            const auto found = std::find_if(level.options.begin(), level.options.end(),
                                            [&](const auto& option) { return option.first == name; });
            // Without this stop the next line would read through the end iterator when an option
            // is missing.
            ASSERT_NE(found, level.options.end()) << c.what << " " << name;
            EXPECT_EQ(found->second, NameValueList::valueOf(row)) << c.what << " " << name;
        }
    }
}

// Compares the rows themselves and not the text written from them, so a row that came back under
// another key or in another place would show even if the second text were the same.
TEST_F(RoundTrip, RowsComeBackWithTheirKeysAndPlayersFromThePlayerTable) {
    LevelDocument rows;
    rows.appendLines({
        "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,0,-20000},{0,0,0})",
        "local=local "
        "a1={a1={class=\"Squadron\",name=\"a1\",type=\"a\",rotation={0,0,0,},player=-1,number=1,},}",
        "ringADD=ringAdd(1,2,3,5000,10)\r\n",
        "asteroidADD=asteroidAdd(1,2,3,\"Box\",a1, 0, 0, 0, 0, 0)",
    });
    std::string editorText;
    OpenedLevel level;
    reopen(generate(options, rows, false, {}, editorText), "Map.level", &level);
    EXPECT_EQ(level.rows, rows.rows());
    // The start point, the ring and the squadron are objects; the player row and the local row
    // place nothing by themselves.
    EXPECT_EQ(level.objects.size(), 3u);
    EXPECT_TRUE(level.notes.empty());
    // The reader adds the file name after the options the level sets, taken from "Map.level"
    // without its extension.
    EXPECT_EQ(level.options.back(), (std::pair<std::string, std::string>{"FileName", "Map"}));
}

// Puts the default limits of the reader to the test with some 24,000 placements, all of which must
// be recognised as rows.
TEST_F(RoundTrip, ALargeGeneratedLevelComesBackWhole) {
    LevelDocument rows;
    Lines all;
    for (int i = 0; i < 6; ++i) {
        all.push_back("Player" + std::to_string(i) + "=player[" + std::to_string(i) +
                      "]={id=" + std::to_string(i) +
                      ",name=\"Vaygr\",resources=1500,raceID=2,startPos=" + std::to_string(i) + ",}");
        all.push_back("Player" + std::to_string(i) + "point=addPoint(\"StartPos" + std::to_string(i) +
                      "\",{" + std::to_string(i * 1000) + ",0,-5000},{0,0,0})");
    }
    // Locals stay under Lua's 200 per function; each is placed many times,
    // as with the freeze box ticked.
    for (int i = 0; i < 150; ++i) {
        const std::string n = "hgn_scout" + std::to_string(i);
        all.push_back("local=local " + n + "={" + n + "={class=\"Squadron\",name=\"" + n +
                      "\",type=\"hgn_scout\",rotation={0,random(0,360),0,},player=-1,number=1,},}");
    }
    // Each turn adds four rows, and i % 150 spreads the squadrons so that each local is placed 40
    // times.
    for (int i = 0; i < 6000; ++i) {
        // The positions are spread by arithmetic and not by chance, so each run builds the same
        // level. The remainder less 20000 keeps both numbers between -20000 and 19999; i = 3000,
        // for example, gives 1000 and 19000.
        const std::string at =
            std::to_string(i * 7 % 40000 - 20000) + "," + std::to_string(i * 13 % 40000 - 20000);
        all.push_back("asteroidADD=asteroidAdd(" + at + ",0,\"Box\",hgn_scout" + std::to_string(i % 150) +
                      ", 0, 0, 0, 0, 0)");
        all.push_back("ringADD=addPebble(\"rock1\",{" + at + ",100},0,0,0)");
        all.push_back("ringADD=addDustCloud(\"polySurface1\",\"dust\",{" + at + ",0},{1,1,1,1}," +
                      std::to_string(i % 360) + ",10000)");
        all.push_back("asteroidADD=asteroidAdd(" + at +
                      ",500,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, "
                      "random(0, 360), random(0, 360))\r\n");
    }
    rows.appendLines(all);
    std::string editorText;
    const std::string written = generate(options, rows, false, {}, editorText);
    ASSERT_TRUE(test::luaAccepts(written));
    OpenedLevel level;
    EXPECT_EQ(reopen(written, "Big.level", &level), written);
    // Six start points and four objects from each of the 6000 turns, 24,006 in all.
    EXPECT_EQ(level.objects.size(), 6u + 4 * 6000);
    // One row that was not recognised would end up in the custom script, so an empty script shows
    // that every line was taken back as a row or an option.
    EXPECT_TRUE(level.customScript.empty());
}

// Reads a level that mixes plain statements with a function, a loop, a condition and computed
// values, and checks which part becomes rows, which becomes options and which stays as code. It
// then writes and reads the level twice more to see that nothing moves or gets lost.
TEST_F(RoundTrip, AHandWrittenLevelKeepsItsLogicAsACustomScriptThatPlacesTheSame) {
    const std::string handWritten = crlf({
        "-- Crossroads, by hand",
        "levelDesc = \"Cross\" .. \"roads\"",
        "maxPlayers = 2",
        "player = {}",
        "player[0] = { id = 0, name = \"Vaygr\", resources = 1000, raceID = 2, startPos = 0 }",
        "player[1] = { id = 1, name = \"Hiigaran\", resources = 1000, raceID = 1, startPos = 1 }",
        "function ring(radius, count)",
        "    for i = 0, count - 1 do",
        "        addPebble(\"Pebble_1\", {radius * cos(i * 360 / count), 0, radius * sin(i * 360 / count)}, "
        "0, 0, 0)",
        "    end",
        "end",
        "function DetermChunk()",
        "    addPoint(\"StartPos0\", {-10000, 0, 0}, {0, 0, 0})",
        "    setWorldBoundsInner({0, 0, 0}, {30000, 30000, 30000})",
        "    addAsteroid(\"Asteroid_1\", {0, 0, 0}, 100, 0, 0, 0, 0)",
        "    ring(15000, 12)",
        "    if maxPlayers > 1 then",
        "        addPoint(\"StartPos1\", {10000, 0, 0}, {0, 0, 0})",
        "    end",
        "    addPebble(\"Pebble_0\", {500, 0, 500}, 0, 0, 0)",
        "",
        "    asteroidAdd(100, 200, 300, \"Box\", hgn_carrier, 0, 0, 0, 0, 0)",
        "end",
        "function NonDetermChunk()",
        "    fogSetActive(1)",
        "    loadBackground(\"m02\")",
        "    setGlareIntensity(0.3)",
        "    setGlareIntensity(0.4)",
        "end",
    });
    OpenedLevel level;
    const std::string again = reopen(handWritten, "Crossroads.level", &level);
    EXPECT_TRUE(test::luaAccepts(again)) << again;

    // Rows after the last custom code become rows; start points of plain
    // numbers anywhere, each after its player; everything else stays as code,
    // in order.
    EXPECT_EQ(
        level.rows,
        (Lines{
            "Player0=player[0] = { id = 0, name = \"Vaygr\", resources = 1000, raceID = 2, startPos = 0 }",
            "Player0point=addPoint(\"StartPos0\", {-10000, 0, 0}, {0, 0, 0})",
            "Player1=player[1] = { id = 1, name = \"Hiigaran\", resources = 1000, raceID = 1, startPos = 1 }",
            "ringADD=addPebble(\"Pebble_0\", {500, 0, 500}, 0, 0, 0)\r\n",
            "asteroidADD=asteroidAdd(100, 200, 300, \"Box\", hgn_carrier, 0, 0, 0, 0, 0)",
        }));
    // Code stays in the chunk it ran in: the level's own chunk, DetermChunk,
    // NonDetermChunk, each in a section of the kept script.
    EXPECT_EQ(level.customScript,
              crlf({
                  "--@load",
                  "-- Crossroads, by hand",
                  "levelDesc = \"Cross\" .. \"roads\"",
                  "function ring(radius, count)",
                  "    for i = 0, count - 1 do",
                  "        addPebble(\"Pebble_1\", {radius * cos(i * 360 / count), 0, radius * "
                  "sin(i * 360 / count)}, 0, 0, 0)",
                  "    end",
                  "end",
                  "--@DetermChunk",
                  "    addAsteroid(\"Asteroid_1\", {0, 0, 0}, 100, 0, 0, 0, 0)",
                  "    ring(15000, 12)",
                  "    if maxPlayers > 1 then",
                  "        addPoint(\"StartPos1\", {10000, 0, 0}, {0, 0, 0})",
                  "    end",
                  "--@NonDetermChunk",
                  "    setGlareIntensity(0.4)",
              }));
    // Looks an option up by name and gives "(none)" when it is missing, so a failed comparison
    // shows that the option is absent and not merely different.
    const auto option = [&](std::string_view name) {
        for (const auto& [known, value] : level.options)
            if (known == name)
                return value;
        return std::string("(none)");
    };
    // The level joins "Cross" and "roads" itself, so the option holds the value after the run and
    // not the text of the line.
    EXPECT_EQ(option("Description"), "Crossroads");
    EXPECT_EQ(option("Players"), "2");
    // The plain setWorldBoundsInner call has turned into this option, which is why it is missing
    // from the kept script above.
    EXPECT_EQ(option("Level Size"), "30000");
    EXPECT_EQ(option("FogSetActive"), "1");
    // The level sets the glare twice. The first call becomes the option and the second, with 0.4,
    // stays in the NonDetermChunk section of the kept script.
    EXPECT_EQ(option("GlareIntensity"), "0.3");
    EXPECT_EQ(option("Background"), "m02");
    EXPECT_EQ(option("FileName"), "Crossroads");
    EXPECT_EQ(level.notes.size(), 1u);
    // reopen stored the custom code under the level's name, in the current scripts folder.
    EXPECT_TRUE(platform::fileExists("Crossroads.txt"));

    // The level written again places exactly what the hand-written one placed.
    const auto placed = [](std::vector<PlacedObject> objects) {
        // Sorting leaves the order of placement out of the comparison. Rounding to whole units
        // does the same for tiny differences in the ring positions, which come from cos and sin.
        std::vector<std::tuple<Kind, double, double, double>> all;
        for (const auto& o : objects)
            all.emplace_back(o.kind, std::round(o.x), std::round(o.y), std::round(o.z));
        std::sort(all.begin(), all.end());
        return all;
    };
    OpenedLevel second;
    const std::string third = reopen(again, "Crossroads.level", &second);
    EXPECT_EQ(placed(second.objects), placed(level.objects));
    // Two start points, one asteroid, twelve ring pebbles, Pebble_0 and the asteroidAdd make 17.
    EXPECT_EQ(level.objects.size(), 17u);
    // And reading it once more changes nothing: the kept script is reused.
    EXPECT_EQ(third, again);
    // The second reopening brings the same custom script, so keepCustomScript has to find it equal
    // to Crossroads.txt and use that file, not start a numbered copy.
    EXPECT_FALSE(platform::fileExists("Crossroads_2.txt"));
}

// A level with CR LF after every line is read in place; any other line
// breaks (LF, a lone CR, a mix, no break after the last line) are made CR LF
// first, so every form reads the same rows, script, objects and lines.
TEST(LevelReaderLines, EveryKindOfLineBreakReadsAlike) {
    // Holds one of each thing that depends on lines: a statement over two lines, a loop on one
    // line, an empty line, a plain placement and a setting in the other chunk.
    const Lines lines{"levelDesc = \"Breaks\"",
                      "function DetermChunk()",
                      "  addAsteroid(\"Asteroid_3\",",
                      "    {100, 0, 500}, 100, 0, 0, 0, 0)",
                      "  for i = 1, 2 do addPebble(\"P\", {i, 0, 0}, 0, 0, 0) end",
                      "",
                      "  addPebble(\"Pebble_0\", {7, 0, 0}, 0, 0, 0)",
                      "end",
                      "function NonDetermChunk()",
                      "  loadBackground(\"m03\")",
                      "end"};
    // Joins the lines with the given break; last says whether the final line gets one as well.
    const auto joined = [&](std::string_view lineBreak, bool last) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += lines[i] + (i + 1 < lines.size() || last ? std::string(lineBreak) : "");
        return text;
    };
    const OpenedLevel expected = LevelReader::read("Map.level", joined("\r\n", true), std::nullopt);
    // Rows come only after the last code that stays; the statement over two lines stays code.
    ASSERT_EQ(expected.rows, Lines{"ringADD=addPebble(\"Pebble_0\", {7, 0, 0}, 0, 0, 0)"});
    // Kept code from DetermChunk alone carries no "--@" section line. The description and the
    // background have become options, so neither of the other two chunks has code left.
    ASSERT_EQ(expected.customScript, "  addAsteroid(\"Asteroid_3\",\r\n    {100, 0, 500}, 100, 0, 0, 0, 0)\r\n"
                                     "  for i = 1, 2 do addPebble(\"P\", {i, 0, 0}, 0, 0, 0) end\r\n");
    ASSERT_EQ(expected.objects.size(), 4u);
    EXPECT_EQ(expected.objects[3].line, 7u);
    std::string mixed = joined("\n", true);
    mixed.replace(mixed.find("\n"), 1, "\r");
    mixed.replace(mixed.find("\n"), 1, "\r\n");
    for (const auto& [what, text] : std::vector<std::pair<std::string, std::string>>{
             {"LF", joined("\n", true)},
             {"lone CR", joined("\r", true)},
             {"CR LF without a last break", joined("\r\n", false)},
             {"a mix", mixed},
         }) {
        const OpenedLevel level = LevelReader::read("Map.level", text, std::nullopt);
        EXPECT_EQ(level.rows, expected.rows) << what;
        EXPECT_EQ(level.customScript, expected.customScript) << what;
        EXPECT_EQ(level.options, expected.options) << what;
        // The loop below indexes both lists, so their sizes have to agree first.
        ASSERT_EQ(level.objects.size(), expected.objects.size()) << what;
        for (std::size_t i = 0; i < level.objects.size(); ++i)
            EXPECT_EQ(level.objects[i].line, expected.objects[i].line) << what << ", object " << i;
    }
}

// Follows the names keepCustomScript picks. Map.txt exists with other content, so the script goes
// to Map_2.txt and the first file is left as it was. The same content a second time gives the same
// name again. "What?" cannot be a file name on Windows, so that script is kept under a fixed one.
TEST_F(RoundTrip, AScriptOfTheSameNameIsNotOverwritten) {
    folder.write("scripts/Map.txt", "-- someone's own script\r\n");
    EXPECT_EQ(LevelReader::keepCustomScript("Map", "x = 1\r\n"), "Map_2.txt");
    EXPECT_EQ(platform::readFile("Map.txt"), "-- someone's own script\r\n");
    EXPECT_EQ(platform::readFile("Map_2.txt"), "x = 1\r\n");
    EXPECT_EQ(LevelReader::keepCustomScript("Map", "x = 1\r\n"), "Map_2.txt");
    EXPECT_EQ(LevelReader::keepCustomScript("What?", "y = 2\r\n"), "opened_level.txt");
    EXPECT_EQ(platform::readFile("opened_level.txt"), "y = 2\r\n");
}

// What a level does when the game loads it: its globals at load time and after
// DetermChunk, the objects it places and the calls it makes in each chunk, and
// the value each setting is left with.
struct GameView {
    // The first four members are optional, so a global the level leaves unset stays apart from one
    // set to an empty text or zero. The player table is held as text, once as it is after loading
    // and once after DetermChunk, to show changes made there.
    std::optional<std::string> levelDesc;
    std::optional<double> maxPlayers;
    std::optional<std::string> players;
    std::optional<std::string> playersAfterDeterm;
    // The chunk is part of each entry, so a call that moved from one chunk to the other makes the
    // views differ even when its arguments are the same.
    std::vector<std::tuple<LevelChunk, std::string, Lines>> placements;
    // Holds one list of arguments per setting, without its chunk: a setting may move between the
    // chunks as long as the value it ends with is the same.
    std::map<std::string, Lines> settings;
};

// Sorts calls by exclusion: a name that starts with "add" or is one of the three listed places or
// builds something, and any other recorded call counts as a setting. ringAdd and asteroidAdd are
// listed because they end in "Add" and the prefix test misses them. A new placing call with
// another kind of name has to be added here, or all but its last call would be lost.
bool isSetting(const std::string& name) {
    return !name.starts_with("add") && name != "ringAdd" && name != "asteroidAdd" && name != "createSOBGroup";
}

// Runs the text in the sandbox alone, without the reader, so the view does not depend on the
// sorting into rows and options that these tests check. recordEveryCall is switched on because
// settings are needed here as well as placements.
GameView gameView(const std::string& text, const std::string& gameFolder = {}) {
    SandboxLimits limits;
    limits.recordEveryCall = true;
    const SandboxRun run = LuaSandbox::run("View.level", text, limits, gameFolder);
    GameView view{run.levelDesc, run.maxPlayers, run.players, run.playersAfterDeterm, {}, {}};
    for (const auto& call : run.calls) {
        // A later call to the same setting replaces the earlier one, as it does in the game: a
        // glare of 0.3 followed by 0.4 is kept as 0.4. Placements are all kept, duplicates
        // included.
        if (isSetting(call.name))
            view.settings[call.name] = call.arguments;
        else
            view.placements.emplace_back(call.chunk, call.name, call.arguments);
    }
    // The writer groups rows by kind; the game places them all the same.
    std::sort(view.placements.begin(), view.placements.end());
    return view;
}

// The view of a reopened level: the writer also sets what the original left
// at the engine's defaults, so only settings the original made are compared.
void expectSameGame(const GameView& original, GameView again, const std::string& what) {
    // The second view is taken by value because settings[name] below adds an empty entry for a
    // setting that is missing, which a const map does not allow. The empty entry then differs from
    // the original's arguments and is reported with the setting's name.
    EXPECT_EQ(again.levelDesc, original.levelDesc) << what;
    EXPECT_EQ(again.maxPlayers, original.maxPlayers) << what;
    EXPECT_EQ(again.players, original.players) << what;
    EXPECT_EQ(again.playersAfterDeterm, original.playersAfterDeterm) << what;
    EXPECT_EQ(again.placements, original.placements) << what;
    for (const auto& [name, arguments] : original.settings)
        EXPECT_EQ(again.settings[name], arguments) << what << ": " << name;
}

// Builds a level with both chunks from the code before them and the two bodies. The comment after
// the last "end" means that a reader cannot rely on a chunk closing with a bare "end".
std::string gameLevel(const Lines& top, const Lines& determ, const Lines& nonDeterm) {
    Lines lines = top;
    lines.push_back("function DetermChunk()");
    lines.insert(lines.end(), determ.begin(), determ.end());
    lines.push_back("end");
    lines.push_back("");
    lines.push_back("function NonDetermChunk()");
    lines.insert(lines.end(), nonDeterm.begin(), nonDeterm.end());
    lines.push_back("end -- NonDetermChunk");
    return crlf(lines);
}

// A plain DetermChunk body for tests whose subject is the code before it: two start points and the
// inner bounds, none of which has to stay as code.
const Lines kStartPoints{
    "    addPoint(\"StartPos0\", {-10000, 0, 0}, {0, 0, 0})",
    "    addPoint(\"StartPos1\", {10000, 0, 0}, {0, 0, 0})",
    "    setWorldBoundsInner({0, 0, 0}, {20000, 20000, 20000})",
};

// Gives the player table in the forms map makers use and checks two things for each: how many
// players become rows, and that the game ends up with the same players whichever way was taken.
TEST_F(RoundTrip, ThePlayerTableInEveryFormComesBackWithTheSamePlayers) {
    const Lines head{"levelDesc = \"Twin Gates\"", "maxPlayers = 2"};
    const auto with = [&](Lines players) {
        Lines top = head;
        top.insert(top.end(), players.begin(), players.end());
        return gameLevel(top, kStartPoints, {"    fogSetActive(0)"});
    };
    // playerRows is the number of "PlayerN=" rows expected; 0 means that the player table must
    // stay in the custom script as code.
    struct Case {
        const char* what;
        std::string text;
        std::size_t playerRows;
    };
    // The count turns on whether a player can be moved in front of the level's other code.
    // Constant players become rows even when unrelated code such as "bonus = 5" comes first.
    // Players made in a loop, written over after one, or reading race1 or res have to stay where
    // they are, as the values they use would not exist yet or the loop would replace them again.
    const std::vector<Case> cases{
        {"player = {}; and rows over several lines",
         with({"player = {};", "player[0] = {", "    id = 0,", "    name = \"\", -- the first", "    resources = 1000,",
               "    raceID = 1,", "    startPos = 1,", "}", "player[1] = { id = 1, name = \"\", resources = 1000, "
               "raceID = 2, startPos = 1 };"}),
         2},
        {"one table of players", with({"player = {", "  {id = 0, raceID = 1, startPos = 1},",
                                       "  {id = 1, raceID = 2, startPos = 1};", "}"}),
         2},
        {"players built in a loop",
         with({"player = {}", "for i = 0, maxPlayers - 1 do",
               "    player[i] = {id = i, name = \"\", resources = 1000, raceID = 1 + mod(i, 2), startPos = 1}",
               "end"}),
         0},
        {"a loop, then one player written over",
         with({"player = {}", "for i = 0, 1 do player[i] = {id = i, startPos = 1} end",
               "player[0] = {id = 0, name = \"Host\", startPos = 1}"}),
         0},
        // The writer puts player rows before the level's code: a player that
        // reads what code before it set stays code, in its place.
        {"a race set before the table",
         with({"race1 = \"Vaygr\"", "player = {}", "player[0] = {id = 0, raceName = race1, startPos = 1}",
               "player[1] = {id = 1, raceName = \"Hiigaran\", startPos = 1}"}),
         0},
        {"one table of players reading a global set before it",
         with({"local res = 2000", "player = {", "  {id = 0, resources = res, startPos = 1},", "}"}), 0},
        {"code before players that read nothing",
         with({"bonus = 5", "player = {}", "player[0] = {id = 0, name = \"\", startPos = 1}",
               "player[1] = {id = 1, name = \"\", startPos = 1}"}),
         2},
        {"players changed in DetermChunk",
         gameLevel({"levelDesc = \"Twin\"", "maxPlayers = min(2, 6)", "player = {}",
                    "player[0] = {id = 0, startPos = 1}", "player[1] = {id = 1, startPos = 1}"},
                   {"    player[1].resources = 500", "    addPoint(\"StartPos0\", {0, 0, 0}, {0, 0, 0})"}, {}),
         2},
    };
    for (const auto& c : cases) {
        OpenedLevel level;
        const std::string again = reopen(c.text, "Gates.level", &level);
        ASSERT_TRUE(test::luaAccepts(again)) << c.what << "\n" << again;
        const auto players = std::count_if(level.rows.begin(), level.rows.end(), [](const std::string& row) {
            // "Player" and a single digit fill places 0 to 6, so "Player0=..." has its "=" at
            // place 7 while "Player0point=..." has a "p" there. This counts players and leaves
            // their start points out, as long as the ids have one digit.
            return row.starts_with("Player") && row[7] == '=';
        });
        EXPECT_EQ(static_cast<std::size_t>(players), c.playerRows) << c.what;
        // Rows hold their statement on one line.
        for (const auto& row : level.rows)
            EXPECT_EQ(row.find_first_of("\r\n"), std::string::npos) << c.what << ": " << row;
        const GameView original = gameView(c.text);
        // Two missing player tables would compare as equal, so the original has to have one for
        // the comparison to mean anything.
        ASSERT_TRUE(original.players) << c.what;
        expectSameGame(original, gameView(again), c.what);
    }
}

// Mixes constant calls with computed ones in both chunks. The constant ones turn into rows and
// options, the computed ones give their option a value from the run but also stay as code in the
// chunk they came from.
TEST_F(RoundTrip, CodeAndPlacementsStayInTheirChunkAndOptionsComeFromConstants) {
    const std::string text = gameLevel(
        {"levelDesc = \"Drift\"", "maxPlayers = 2", "player = {}",
         "player[0] = {id = 0, name = \"\", resources = 1000, raceID = 1, startPos = 1}",
         "player[1] = {id = 1, name = \"\", resources = 1000, raceID = 2, startPos = 1}",
         "local backgrounds = {\"m02\", \"m05\", \"m08\"}"},
        {"    addPoint(\"StartPos0\", {-9000, 0, 0}, {0, 0, 0})", "    addPoint(\"StartPos1\",",
         "             {9000, 0, 0}, -- east", "             {0, 0, 0})",
         "    setWorldBoundsInner({0, 0, 0}, {30000, 30000, 30000})",
         "    addAsteroid(\"Asteroid_3\",", "        {0, 500, 0}, 100, 0, 0, 0, 0)",
         "    addPebble(\"Pebble_0\", {100, 0, 100}, 0, 0, 0);"},
        {"    local near = 40000", "    setSensorsManagerCameraDistances(near, 90000)",
         "    fogSetActive(1)", "    setGlareIntensity(0.25)", "    loadBackground(backgrounds[random(1, 3)])",
         "    addCloud(\"Haze\", \"Cloud_Mist\", {0, 2000, 0}, {1, 1, 1, 1}, 0, 5000)",
         "    setLevelShadowColour(0.1, 0.1, 0.1, random(1, 2))"});
    OpenedLevel level;
    const std::string again = reopen(text, "Drift.level", &level);
    ASSERT_TRUE(test::luaAccepts(again)) << again;
    const auto option = [&](std::string_view name) {
        for (const auto& [known, value] : level.options)
            if (known == name)
                return value;
        return std::string("(none)");
    };
    // Both calls have constant arguments, so the options replace them and the kept script below
    // has neither.
    EXPECT_EQ(option("FogSetActive"), "1");
    EXPECT_EQ(option("GlareIntensity"), "0.25");
    // Values the code computed, as the stand-ins recorded them; the calls stay.
    EXPECT_EQ(option("CameraDistances"), "40000, 90000");
    // The level draws one of three backgrounds while it is read, so the test accepts any of them
    // and then looks for that same name in the level written again.
    const std::string background = option("Background");
    EXPECT_TRUE(background == "m02" || background == "m05" || background == "m08") << background;
    EXPECT_EQ(option("Level Size"), "30000");
    EXPECT_NE(again.find("loadBackground(\"" + background + "\")"), std::string::npos);
    // Nothing else in DetermChunk has to stay as code, so even statements over several lines
    // become rows. Each is joined into one line, which also drops the comment "-- east"; left in,
    // it would turn the rest of the joined statement into a comment.
    EXPECT_EQ(level.rows,
              (Lines{"Player0=player[0] = {id = 0, name = \"\", resources = 1000, raceID = 1, startPos = 1}",
                     "Player0point=addPoint(\"StartPos0\", {-9000, 0, 0}, {0, 0, 0})",
                     "Player1=player[1] = {id = 1, name = \"\", resources = 1000, raceID = 2, startPos = 1}",
                     "Player1point=addPoint(\"StartPos1\", {9000, 0, 0}, {0, 0, 0})",
                     "ringADD=addAsteroid(\"Asteroid_3\", {0, 500, 0}, 100, 0, 0, 0, 0)",
                     "ringADD=addPebble(\"Pebble_0\", {100, 0, 100}, 0, 0, 0);"}));
    // There is no DetermChunk section, as everything in that chunk became a row or an option. The
    // local table of backgrounds has to stay in the load section, because the loadBackground call
    // in the other chunk reads it.
    EXPECT_EQ(level.customScript,
              crlf({"--@load", "local backgrounds = {\"m02\", \"m05\", \"m08\"}", "--@NonDetermChunk",
                    "    local near = 40000", "    setSensorsManagerCameraDistances(near, 90000)",
                    "    loadBackground(backgrounds[random(1, 3)])",
                    "    addCloud(\"Haze\", \"Cloud_Mist\", {0, 2000, 0}, {1, 1, 1, 1}, 0, 5000)",
                    "    setLevelShadowColour(0.1, 0.1, 0.1, random(1, 2))"}));
    // loadBackground and the shadow colour take values from random, so this comparison also needs
    // the two sandbox runs to draw the same numbers.
    expectSameGame(gameView(text), gameView(again), "Drift");
    // Written again, it reads back to itself.
    EXPECT_EQ(reopen(again, "Drift.level"), again);
}

// Bounds the kept code sets are the level's: the writer writes none of its
// own beside them, before or after.
TEST_F(RoundTrip, BoundsTheKeptCodeSetsAreTheOnlyBoundsWritten) {
    // Both levels compute their bounds from a variable, so the calls cannot be replaced by a
    // constant option and stay as code. The first sets inner and outer bounds while loading, the
    // second the inner ones alone, in DetermChunk.
    const std::vector<std::string> texts{
        gameLevel({"levelDesc = \"Wide\"", "maxPlayers = 0", "player = {}", "local size = 20000 + 10000",
                   "setWorldBoundsInner({0, 0, 0}, {size, size, size})",
                   "setWorldBoundsOuter({0, 0, 0}, {size + 1000, size + 1000, size + 1000})"},
                  {"    addPebble(\"p\", {0, 0, 0}, 0, 0, 0)"}, {}),
        gameLevel({"levelDesc = \"Wide\"", "maxPlayers = 0", "player = {}", "side = 30000"},
                  {"    setWorldBoundsInner({0, 0, 0}, {side, side, side})"}, {}),
    };
    for (const std::string& text : texts) {
        OpenedLevel level;
        const std::string again = reopen(text, "Wide.level", &level);
        ASSERT_TRUE(test::luaAccepts(again)) << again;
        expectSameGame(gameView(text), gameView(again), text);
        // Counts how often a call stands in the written level, starting each search one character
        // after the last match.
        const auto count = [&](std::string_view call) {
            std::size_t n = 0;
            for (auto at = again.find(call); at != std::string::npos; at = again.find(call, at + 1))
                ++n;
            return n;
        };
        EXPECT_EQ(count("setWorldBoundsInner("), 1u) << again;
        // The second level sets no outer bounds, so its single outer call has to come from the
        // writer: kept inner bounds must not suppress the outer ones.
        EXPECT_EQ(count("setWorldBoundsOuter("), 1u) << again;
    }
}

// Opens the same level twice, first without the library it loads and then with it, to see both the
// refusal and the result.
TEST_F(RoundTrip, ALevelLoadingAGameLibraryOpensWhenTheLibraryIsThere) {
    // The folder name ends in a separator because the expected message puts the library's path
    // directly behind it.
    const std::string game = folder.path().string() + "/game/";
    const std::string text =
        gameLevel({"dofilepath(\"data:scripts/startpoints.lua\")", "levelDesc = \"Lib\"", "maxPlayers = 2",
                   "player = {}"},
                  {"    placeStarts(2)", "    addPebble(\"Pebble_0\", {0, 0, 0}, 0, 0, 0)"}, {});
    // Does the work of refusal, but with a game folder and with default limits.
    const auto refused = [&] {
        try {
            LevelReader::read("Lib.level", text, std::nullopt, {}, game);
        } catch (const LevelReadError& error) {
            return std::string(error.what());
        }
        return std::string("read");
    };
    // The library's absence is reported at the dofilepath line, with the name the level used and
    // the place it was looked for. Otherwise the level would fail later, at placeStarts, with a
    // nil value that does not tell the map maker which file is needed.
    EXPECT_EQ(refused(), "Lib.level:1: the level needs the library \"data:scripts/startpoints.lua\", which is not "
                         "in the game folder (" +
                             game + "Data\\scripts\\startpoints.lua)");
    // The folders are written "data/Scripts" while the level asks for "data:scripts" and the
    // message above says "Data\scripts", so finding the library must not depend on upper and lower
    // case.
    folder.write("game/data/Scripts/startpoints.lua",
                 "function placeStarts(n)\r\n  for i = 0, n - 1 do\r\n"
                 "    addPoint(\"StartPos\" .. i, {i * 1000, 0, 0}, {0, 0, 0})\r\n  end\r\nend\r\n");
    const OpenedLevel level = LevelReader::read("Lib.level", text, std::nullopt, {}, game);
    // placeStarts(2) places two start points from inside the library and the pebble is the third
    // object. The start points have no statement of their own in the level, so the pebble alone
    // becomes a row and the call that makes them stays as code.
    EXPECT_EQ(level.objects.size(), 3u);
    EXPECT_EQ(level.rows, Lines{"ringADD=addPebble(\"Pebble_0\", {0, 0, 0}, 0, 0, 0)"});
    EXPECT_NE(level.customScript.find("dofilepath(\"data:scripts/startpoints.lua\")"), std::string::npos);
}

// Levels of random documents, options and scripts (with code in every chunk),
// as the writer writes them and as a map maker might rewrite them by hand.
TEST_F(RoundTrip, GeneratedLevelsOpenAndComeBackAsTheGameSeesThem) {
    // The fixed seed makes the engine give the same sequence in every run, so a level that fails
    // can be built again from its number.
    std::mt19937 random(23);
    // Gives 0 to n - 1. n must be above 0, as the remainder by zero is undefined; callers that
    // draw from a list have to check that it is not empty.
    const auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Gives a whole number from -range to range as text: for 3000 it draws 0 to 6000 and takes
    // 3000 away.
    const auto number = [&](int range) { return std::to_string(draw(2 * range + 1) - range); };
    folder.write("data/headerScript.ini", "function asteroidAdd(x, y, z, kind, t, a, b, c, d, e)\r\nend\r\n");
    for (int level = 0; level < 24; ++level) {
        Lines rows;
        std::vector<int> players{0, 1, 2, 3, 4, 5};
        // Shuffling before cutting the list leaves one to six players whose ids may have gaps and
        // be out of order, such as 4 and 1.
        std::shuffle(players.begin(), players.end(), random);
        players.resize(static_cast<std::size_t>(1 + draw(6)));
        for (const int p : players) {
            const std::string n = std::to_string(p);
            rows.push_back("Player" + n + "=player[" + n + "]={id=" + n + ",name=\"Vaygr\",resources=" +
                           std::to_string(500 * (1 + draw(6))) + ",raceID=" + std::to_string(1 + draw(2)) +
                           ",startPos=" + n + ",}");
            rows.push_back("Player" + n + "point=addPoint(\"StartPos" + n + "\",{" + number(20000) + "," +
                           number(2000) + "," + number(20000) + "},{0,0,0})");
        }
        // May be 0, which the squadron case below has to allow for.
        const int locals = draw(20);
        for (int i = 0; i < locals; ++i) {
            const std::string name = "hgn_scout" + std::to_string(i);
            rows.push_back("local=local " + name + "={" + name + "={class=\"Squadron\",name=\"" + name +
                           "\",type=\"hgn_scout\",rotation={0,random(0,360),0,},player=-1,number=1,},}");
        }
        for (int i = draw(40); i > 0; --i) {
            const std::string at = number(20000) + "," + number(20000) + "," + number(3000);
            switch (draw(6)) {
            case 0:
                rows.push_back("ringADD=ringAdd(" + at + ",5000,10,\r\n\"rock\",0)\r\n");
                break;
            case 1:
                rows.push_back("ringADD=addPebble(\"rock1\",{" + at + "},0,0,0)");
                break;
            case 2:
                rows.push_back("ringADD=addDustCloud(\"polySurface1\",\"dust\",{" + at + "},{1,1,1,1}," +
                               std::to_string(draw(360)) + ",10000)");
                break;
            case 3:
                // With no locals there is nothing to place and draw(0) would divide by zero, so
                // the case falls through and adds a template instead.
                if (locals > 0) {
                    rows.push_back("asteroidADD=asteroidAdd(" + at + ",\"Box\",hgn_scout" +
                                   std::to_string(draw(locals)) + ", 0, 0, 0, 0, 0)");
                    break;
                }
                [[fallthrough]];
            case 4:
                rows.push_back("asteroidADD=asteroidAdd(" + at +
                               ",\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, random(0, 360), 0)\r\n");
                break;
            default:
                rows.push_back("Nebula=addNebula(\"Neb\",\"M05_Nebula\",{" + at + "},{1,1,1,1},0,8000)");
                break;
            }
        }
        // The document holds the rows in a random order, so a squadron may be placed by a row
        // before the one that defines its local. The writer groups rows by kind, which puts the
        // definitions first again.
        std::shuffle(rows.begin(), rows.end(), random);
        OptionStore store;
        store.setValue("Description", "Random " + std::to_string(level));
        // Set to the real number of players, so that the level written agrees with its player
        // rows.
        store.setValue("Players", std::to_string(players.size()));
        store.setValue("Level Size", std::to_string(20000 + 1000 * draw(30)));
        store.setValue("FogSetActive", std::to_string(draw(2)));
        store.setValue("GlareIntensity", draw(2) ? "0.5" : "0");
        store.setValue("Background", "m0" + std::to_string(1 + draw(8)));
        // A script with code in each chunk, another plain one.
        folder.write("scripts/chunks.txt",
                     "--@load\r\nextra = " + std::to_string(draw(5)) +
                         "\r\nmaxPlayers = maxPlayers + 0\r\n--@DetermChunk\r\nfor i = 1, extra do\r\n"
                         "  addPebble(\"p\", {i * 100, 0, 0}, 0, 0, 0)\r\nend\r\n--@NonDetermChunk\r\n"
                         "loadBackground(\"m0\" .. random(1, 9))\r\nsetGlareIntensity(extra / 10)\r\n");
        folder.write("scripts/plain.txt", "addSalvage(\"Slv\", {0, 0, " + number(3000) + "}, 100, 0, 0, 0, 0)\r\n");
        std::vector<ScriptListItem> scripts;
        // Each script is ticked half of the time, so the levels cover no custom code, either
        // script alone and both together. chunks.txt reads its global extra in all three chunks,
        // which works only if the load section runs first.
        if (draw(2))
            scripts.push_back({"chunks.txt", true});
        if (draw(2))
            scripts.push_back({"plain.txt", true});
        LevelDocument randomRows;
        randomRows.appendLines(rows);
        std::string editorText;
        const bool header = draw(2) == 1;
        const std::string written = generate(store, randomRows, header, scripts, editorText);
        const std::string what = "level " + std::to_string(level);
        ASSERT_TRUE(test::luaAccepts(written)) << what;
        // Warnings are allowed, as a random map may well have them; an error would mean that the
        // writer produced a level the check rejects.
        for (const auto& problem : LevelCheck::checkText(written))
            EXPECT_NE(problem.severity, Problem::Severity::Error) << what << ": " << problem.message;

        // Written by this program: it comes back byte for byte.
        EXPECT_EQ(reopen(written, "Random.level"), written) << what;

        // Rewritten by hand: no generator line, statements over several lines
        // with comments, a ";" here and there. The game sees the same level.
        Lines lines = platform::splitLines(written);
        // Drops the generator line, which is the first line the writer writes. Without it the text
        // has to be read like one made by hand.
        lines.erase(lines.begin());
        Lines byHand;
        for (auto& line : lines) {
            const auto brace = line.find('{');
            // Breaks about a third of the lines that have a brace, and leaves out locals and the
            // world bounds. draw stands last in the condition, so lines that do not qualify use up
            // no random number.
            if (brace != std::string::npos && !line.starts_with("local") && !line.starts_with("setWorld") &&
                draw(3) == 0) {
                // Splits right after the first brace, where Lua allows a line break:
                // addPebble("p",{1,2,3},0,0,0) becomes one line ending in "{ -- by hand" and an
                // indented one with the rest. The comment has to stand at the end of its line, as
                // it would swallow whatever followed it.
                byHand.push_back(line.substr(0, brace + 1) + " -- by hand");
                byHand.push_back("    " + line.substr(brace + 1) + (draw(2) ? ";" : ""));
            } else {
                byHand.push_back(line);
            }
        }
        const std::string handWritten = crlf(byHand);
        ASSERT_TRUE(test::luaAccepts(handWritten)) << what << "\n" << handWritten;
        OpenedLevel opened;
        const std::string again = reopen(handWritten, "Random.level", &opened);
        ASSERT_TRUE(test::luaAccepts(again)) << what << "\n" << again;
        // The text may differ from the hand-made one in layout and order, so the two are compared
        // by what the game would see and not byte for byte.
        expectSameGame(gameView(handWritten), gameView(again), what);
        // A row may hold a break inside its statement if it also ends in CR LF, as the ringAdd
        // rows above do. A break without that ending would be a statement cut in the wrong place.
        for (const auto& row : opened.rows)
            EXPECT_TRUE(row.find_first_of("\r\n") == std::string::npos || row.ends_with("\r\n"))
                << what << ": " << row;
    }
}

// Checks the highest number used in names formed from an object's type and an id, such as
// hgn_scout12 with the type hgn_scout.
TEST(LevelReaderIds, TheHighestIdOfTheLevelsLocalObjectsIsFound) {
    OpenedLevel level;
    level.rows = {
        "local=local hgn_scout7={hgn_scout7={class=\"Squadron\",name=\"hgn_scout7\",type=\"hgn_scout\",}}",
        "local=local hgn_scout12={hgn_scout12={class=\"Squadron\",name=\"hgn_scout12\",type=\"hgn_scout\",}}",
        // Names the tools did not build: a star, a group suffix, a hand-made name, a number beyond 32 bits.
        "local=local star_solStar={star_solStar={class=\"Squadron\",type=\"star_sol\",}}",
        "local=local neb900={neb900={class=\"Nebula\",type=\"mist\",}}",
        "local=local hgn_scout99999999999={x={type=\"hgn_scout\",}}",
        "ringADD=addPebble(\"hgn_scout500\",{0,0,0},0,0,0)",
    };
    // The ids are compared as numbers, so 12 is above 7. neb900 does not count because its type is
    // "mist" and not "neb", the eleven-digit number does not fit in 32 bits, and hgn_scout500
    // stands in a pebble row, not in a local one.
    EXPECT_EQ(LevelReader::highestObjectId(level), 12);
    // A level without local objects gives 0.
    EXPECT_EQ(LevelReader::highestObjectId(OpenedLevel{}), 0);
}

TEST(LevelReaderName, IsTheFileNameWithoutFolderAndExtension) {
    // Backslash and slash both end a folder, whatever system the test runs on. The extension is
    // cut in upper or lower case, but only if it is ".level"; notes.lua keeps its own.
    EXPECT_EQ(LevelReader::levelName("D:\\hw2\\Data\\TempMap.level"), "TempMap");
    EXPECT_EQ(LevelReader::levelName("/tmp/x/Twin.LEVEL"), "Twin");
    EXPECT_EQ(LevelReader::levelName("notes.lua"), "notes.lua");
}

} // namespace
} // namespace mapwright
