/*
 * Runs short scripts through StatementMapper and checks where each line ends up: in an option, in
 * a row or in the custom script. The mapped() helper joins the lines, lexes them once to count
 * tokens, and hands the text, the count and a made-up run record to the mapper, which fills the
 * returned level. The tests cover world bounds, chunk functions written in a form the mapper
 * refuses, and a repeated chunk function.
 */
#include "levelfile/StatementMapper.h"

#include "levelfile/LevelReadError.h"
#include "levelfile/ReaderMemory.h"
#include "lua4/LuaLexer.h"

#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// The level mapped back as it ran, with what the run recorded.
OpenedLevel mapped(const Lines& lines, const SandboxRun& run = {}) {
    const std::string text = platform::joinLines(lines, platform::FinalBreak::Yes);
    std::size_t tokens = 0;
    LuaLexer lexer(text);
    // The End token is left out of the count, so an empty script counts zero.
    while (lexer.next().kind != LuaToken::Kind::End)
        ++tokens;
    ReaderMemory memory("Map.level", 64u * 1024 * 1024);
    OpenedLevel level;
    // The mapper writes its result into level, so the level must exist before the mapper does and
    // is complete only after map() returns.
    StatementMapper("Map.level", text, tokens, std::nullopt, run, level, memory).map();
    return level;
}

// A missing option gives "(none)", so a failed comparison tells it apart from an option that is
// present but empty.
std::string option(const OpenedLevel& level, const std::string& name) {
    for (const auto& [known, value] : level.options)
        if (known == name)
            return value;
    return "(none)";
}

// The inner bounds the writer writes give the level size; the outer ones are
// the writer's only at that size plus 1000. Bounds of any other form stay
// code, and the size is taken from the bounds the run recorded.
TEST(StatementMapper, WorldBoundsOfTheWritersFormGiveTheLevelSize) {
    const std::string inner = "  setWorldBoundsInner({0, 0, 0}, {30000,30000,30000})";
    struct Case {
        std::string what;
        Lines determ;
        // Copied into the run as its inner bounds. It also decides whether a note is expected, so
        // set it just for cases whose inner bounds stay code.
        std::optional<std::array<double, 3>> recorded;
        std::string levelSize;
        std::string kept;
    };
    // With a size of 30000 the outer bounds must be 31000 to be dropped, so 32000 stays in the
    // script. Outer bounds ahead of the inner ones stay too, even at 31000. For the recorded
    // {30000, 20000, -40000} the size is 40000, the largest magnitude with its sign dropped.
    const std::vector<Case> cases{
        {"the writer's", {inner, "  setWorldBoundsOuter({0, 0, 0}, {31000,31000,31000})"}, {}, "30000", ""},
        {"outer bounds of another size",
         {inner, "  setWorldBoundsOuter({0, 0, 0}, {32000,32000,32000})"},
         {},
         "30000",
         "  setWorldBoundsOuter({0, 0, 0}, {32000,32000,32000})\r\n"},
        {"outer bounds first",
         {"  setWorldBoundsOuter({0, 0, 0}, {31000,31000,31000})", inner},
         {},
         "30000",
         "  setWorldBoundsOuter({0, 0, 0}, {31000,31000,31000})\r\n"},
        {"spaced otherwise", {"setWorldBoundsInner( { 0,0,0 }, { 5000, 5000, 5000 } )"}, {}, "5000", ""},
        {"not a cube",
         {"setWorldBoundsInner({0, 0, 0}, {30000, 20000, -40000})"},
         {{30000, 20000, -40000}},
         "40000",
         "setWorldBoundsInner({0, 0, 0}, {30000, 20000, -40000})\r\n"},
        {"a size no whole number",
         {"setWorldBoundsInner({0, 0, 0}, {1e4,1e4,1e4})"},
         {{1e4, 1e4, 1e4}},
         "10000",
         "setWorldBoundsInner({0, 0, 0}, {1e4,1e4,1e4})\r\n"},
    };
    for (const auto& c : cases) {
        Lines lines{"function DetermChunk()"};
        lines.insert(lines.end(), c.determ.begin(), c.determ.end());
        lines.push_back("end");
        SandboxRun run;
        run.innerBounds = c.recorded;
        const OpenedLevel level = mapped(lines, run);
        EXPECT_EQ(option(level, "Level Size"), c.levelSize) << c.what;
        // Kept lines are compared without the function's header and "end", which do not reach the
        // custom script when they belong to the first DetermChunk.
        EXPECT_EQ(level.customScript, c.kept) << c.what;
        // Outer bounds that stay code give no note by themselves; the note goes with inner bounds
        // taken from the run.
        const Lines notes =
            c.recorded ? Lines{"Map: the world bounds are not the writer's; the custom script keeps them"}
                       : Lines{};
        EXPECT_EQ(level.notes, notes) << c.what;
    }
}

// Rows are found inside the chunk functions by their lines: a function written
// otherwise, or not at the top level, is refused rather than read half.
TEST(StatementMapper, RefusesChunkFunctionsNotWrittenAsTheWriterWritesThem) {
    // This message carries no line number, unlike the others, which point at the function's own
    // line.
    const std::string atTheTop = "Map.level: DetermChunk must be written as function DetermChunk() ... end "
                                 "at the top level, each on a line of its own";
    const std::vector<std::pair<Lines, std::string>> cases{
        {{"function DetermChunk() end"},
         "Map.level:1: DetermChunk must be written as function DetermChunk() ... end, "
         "each on a line of its own"},
        {{"x = 1", "function DetermChunk()", "end y = 2"},
         "Map.level:2: DetermChunk must be written as function DetermChunk() ... end, "
         "each on a line of its own"},
        {{"function NonDetermChunk() end", "function DetermChunk()", "end"},
         "Map.level:1: NonDetermChunk must be written as function NonDetermChunk() ... end, "
         "each on a line of its own"},
        {{"DetermChunk = function()", "end"}, atTheTop},
        {{"if 1 then", "function DetermChunk()", "end", "end"}, atTheTop},
    };
    // ADD_FAILURE does not stop the test, so one script that maps without an error still lets the
    // remaining cases run.
    for (const auto& [lines, expected] : cases) {
        try {
            mapped(lines);
            ADD_FAILURE() << lines.front() << ": mapped without complaint";
        } catch (const LevelReadError& error) {
            EXPECT_EQ(error.what(), expected) << lines.front();
        }
    }
}

// Only the first DetermChunk holds rows; a second one stays code where it stands.
TEST(StatementMapper, ASecondDetermChunkStaysAsItIsWritten) {
    const OpenedLevel level =
        mapped({"function DetermChunk()", "addPebble(\"p\", {1, 2, 3}, 0, 0, 0)", "end",
                "function DetermChunk()", "addPebble(\"q\", {4, 5, 6}, 0, 0, 0)", "end"});
    // The first function's call becomes a row under "ringADD=", while the second function is kept
    // whole, header and "end" included, below a "--@load" line.
    EXPECT_EQ(level.rows, Lines{"ringADD=addPebble(\"p\", {1, 2, 3}, 0, 0, 0)"});
    EXPECT_EQ(level.customScript, platform::joinLines({"--@load", "function DetermChunk()",
                                                       "addPebble(\"q\", {4, 5, 6}, 0, 0, 0)", "end"},
                                                      platform::FinalBreak::Yes));
}

} // namespace
} // namespace mapwright
