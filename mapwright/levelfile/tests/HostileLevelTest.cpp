// Hostile levels: each attack on the sandbox's time and memory is answered
// with a refusal that names the file and the line, in a message of bounded
// length, within the processor time and memory the test process measures
// itself (getrusage). Runs confined.
#include "levelfile/LevelCheck.h"
#include "levelfile/LevelReader.h"

#include "platform/TextFile.h"
#include "platform/tests/TempFolder.h"

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

constexpr double kGigabyte = 1024.0 * 1024 * 1024;

std::string level(const std::string& determ, const std::string& top = {}) {
    return top + "\r\nfunction DetermChunk()\r\n" + determ + "\r\nend\r\n";
}

std::string repeated(const std::string& text, std::size_t times) {
    std::string all;
    // Reserving the full size keeps the growing string from being reallocated, which would add to
    // the peak memory measured for the whole process.
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// Processor seconds of the whole process (every thread), and its peak memory.
struct Usage {
    double seconds = 0;
    double peakBytes = 0;

    static Usage now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
        // ru_maxrss is the highest resident size since the process started, in kilobytes on Linux,
        // hence the 1024. It does not fall again, so it cannot be used as a difference between two
        // readings as the seconds are.
        return {seconds(usage.ru_utime) + seconds(usage.ru_stime), static_cast<double>(usage.ru_maxrss) * 1024};
    }
};

// One case: what names it when it fails, text is the level, and expected is a part of the message
// rather than the whole, so it can end before a detail that may vary.
struct Attack {
    std::string what;
    std::string text;
    std::string expected;
};

// The real limits, but 3 s of processor time, so the attacks that only time
// stops end sooner.
SandboxLimits limits() {
    SandboxLimits limits;
    limits.processorSeconds = 3.0;
    return limits;
}

// Only the work inside answer falls between the two readings; a level text built beforehand costs
// nothing here. With the limit of 3 s, an answer may take 9 s of processor time.
void expectAnsweredInBudget(const Attack& attack, const std::function<std::string()>& answer) {
    const Usage before = Usage::now();
    const std::string message = answer();
    const Usage after = Usage::now();
    EXPECT_NE(message.find(attack.expected), std::string::npos) << attack.what << ": " << message;
    EXPECT_LE(message.size(), 400u) << attack.what;
    // The budget, and the reader's own passes outside it: over 64 MB of
    // one-byte tokens they take a few seconds, more on a busy machine.
    EXPECT_LE(after.seconds - before.seconds, limits().processorSeconds + 6.0) << attack.what;
    // The peak covers the process so far, so earlier tests and the level texts held by the caller
    // count here as well.
    EXPECT_LE(after.peakBytes, kGigabyte) << attack.what;
}

// Gives the message of a LevelReadError. A level that is read gives a sentence that no case
// expects, so it fails the comparison; an exception of another type passes through to the test.
std::string refusal(const std::string& text, const std::string& gameFolder = {}) {
    try {
        LevelReader::read("Bad.level", text, std::nullopt, limits(), gameFolder);
    } catch (const LevelReadError& error) {
        return error.what();
    }
    return "read without complaint";
}

// Joins the problems as "line: message", so a case can look for the number and the wording
// together. No problems give an empty string.
std::string checked(const std::string& text) {
    std::string all;
    for (const auto& problem : LevelCheck::checkText(text))
        all += std::to_string(problem.line) + ": " + problem.message + "\n";
    return all;
}

const std::string kTooLong = "Bad.level:";

TEST(HostileLevel, WorkInsideSingleInstructionsOrCallsIsStoppedInTime) {
    // Lua does not intern long strings, so the first case joins its second text to get equal bytes
    // in another object; one object compared with itself would be equal at once. The next case
    // uses <=, which identity does not settle. Cases expecting 200 million instructions are held
    // to that count, while those ending at "runs too long" leave open which limit stopped them.
    // For the table grown without end the expected text is shorter still, so the reason may be
    // time or memory.
    const std::vector<Attack> attacks{
        {"long texts compared for equality",
         level("local s = strrep(\"x\", 100000000)\r\nlocal t = strrep(\"x\", 99999999) .. \"x\"\r\n"
               "while 1 do if s == t then end end"),
         "Bad.level:5: the level runs too long"},
        {"a long text compared with itself", level("local s = strrep(\"x\", 100000000)\r\nwhile 1 do local b = s <= s end"),
         "Bad.level:4: the level runs too long"},
        {"tonumber of a long text", level("local s = strrep(\"1\", 100000000)\r\nwhile 1 do local n = tonumber(s) end"),
         "Bad.level:4: the level runs too long"},
        {"arithmetic on a long numeric text", level("local s = strrep(\"1\", 100000000)\r\nwhile 1 do local n = s + 1 end"),
         "Bad.level:4: the level runs too long"},
        {"strupper of a long text", level("local s = strrep(\"x\", 200000000)\r\nwhile 1 do local u = strupper(s) end"),
         "Bad.level:4: the level runs too long"},
        {"strrep of 50 MB again and again", level("while 1 do local s = strrep(\"x\", 50000000) end"),
         "Bad.level:3: the level runs too long"},
        {"format in a loop", level("while 1 do local s = format(\"%d %s\", 12345, \"abc\") end"),
         "Bad.level:3: the level runs too long: stopped after 200 million instructions"},
        {"tostring in a loop", level("while 1 do local s = tostring(1.5) end"),
         "Bad.level:3: the level runs too long: stopped after 200 million instructions"},
        {"an endless tail call", level("function f() return f() end\r\nf()"),
         "Bad.level:3: the level runs too long: stopped after 200 million instructions"},
        {"sort of 2,000 equal 50 MB texts",
         level("local s = strrep(\"x\", 50000000)\r\nlocal t = {}\r\nfor i = 1, 2000 do t[i] = s end\r\nsort(t)"),
         "Bad.level:6: the level runs too long: stopped after 200 million instructions"},
        {"getn of 5 million entries in a loop",
         level("local t = {}\r\nfor i = 1, 5000000 do t[i] = i end\r\nwhile 1 do local n = getn(t) end"),
         "Bad.level:5: the level runs too long"},
        {"ephemeron tables that keep the collector busy",
         level("local e = setmetatable({}, {__mode = \"k\"})\r\nlocal k = {}\r\n"
               "for i = 1, 1000000 do local n = {} e[n] = k k = n end\r\nwhile 1 do local x = {} end"),
         "Bad.level:3: setmetatable: a level may not make a weak table (__mode)"},
        {"a weak table made after its metatable",
         level("local mt = {}\r\nlocal e = setmetatable({}, mt)\r\nmt.__mode = \"k\"\r\n"
               "getmetatable(e).__mode = \"k\"\r\nlocal k = {}\r\n"
               "for i = 1, 1000000 do local n = {} e[n] = k k = n end\r\nwhile 1 do local x = {} end"),
         "Bad.level:9: the level runs too long"},
        {"a table grown without end", level("local t, i = {}, 0\r\nwhile 1 do i = i + 1 t[\"k\" .. i] = i end"),
         "Bad.level:4: the level"},
        {"placements without end", level("local i = 0\r\nwhile 1 do i = i + 1 addPebble(\"p\" .. i, {i, 0, 0}, 0, 0, 0) end"),
         "Bad.level:4: the level runs too long"},
        {"a table joined again and again",
         level("local t = {}\r\nfor i = 1, 1000000 do t[i] = \"abcdefghij\" end\r\nwhile 1 do local s = table.concat(t) end"),
         "Bad.level:5: the level runs too long"},
        {"strfind with a pattern of many '?'",
         level("strfind(strrep(\"a\", 40), strrep(\"a?\", 40) .. strrep(\"a\", 41))"),
         "Bad.level:3: strfind: a pattern with more than one repetition"},
    };
    for (const Attack& attack : attacks)
        expectAnsweredInBudget(attack, [&] { return refusal(attack.text); });
}

TEST(HostileLevel, LibrariesLoadedWithoutEndAreStopped) {
    platform::test::TempFolder folder;
    // The file lies under Data while the levels ask for "data:", so where file names are
    // case-sensitive, finding it needs a lookup that ignores letter case.
    folder.write("game/Data/scripts/lib.lua", "libcount = (libcount or 0) + 1\n");
    const std::string game = (folder.path() / "game").string() + "/";
    // In the level that varies the letter case, the count can run out on either branch, so no line
    // is expected. Under pcall the missing library must still end the level instead of being
    // caught by the script, and the line is expected although pcall, not the level, is the direct
    // caller. Only the first letters of the 100 MB name are expected, as the message has to stay
    // short.
    const std::vector<Attack> attacks{
        {"one library again and again", level("while 1 do dofilepath(\"data:scripts/lib.lua\") end"),
         "Bad.level:3: the level runs too long: stopped after 200 million instructions"},
        {"the same library named in other letter case",
         level("local i = 0\r\nwhile 1 do i = i + 1\r\nif mod(i, 2) == 0 then dofilepath(\"DATA:Scripts/LIB.lua\")\r\n"
               "else dofilepath(\"data:scripts/lib.lua\") end end"),
         "the level runs too long: stopped after 200 million instructions"},
        {"a missing library under pcall", level("while 1 do pcall(dofilepath, \"data:scripts/missing.lua\") end"),
         "Bad.level:3: the level needs the library \"data:scripts/missing.lua\""},
        {"a library name of 100 MB", level("dofilepath(\"data:\" .. strrep(\"a\", 100000000))"),
         "Bad.level:3: the level needs the library \"data:aaaa"},
    };
    for (const Attack& attack : attacks)
        expectAnsweredInBudget(attack, [&] { return refusal(attack.text, game); });
}

// Each message names the file and the line, and a level's own text is cut.
TEST(HostileLevel, MessagesNameFileAndLineAndStayShort) {
    // The 256 MB error must stay first, since attacks[0] is read again below. For 0/0 the expected
    // text ends after the prefix, because how a NaN is printed, its sign included, differs between
    // platforms.
    const std::vector<Attack> attacks{
        {"an error of 256 MB", level("error(strrep(\"x\", 2^28))"), "Bad.level:3: xxxxxxxxxx"},
        {"an error that is a number", level("error(12345)"), "Bad.level:3: 12345"},
        {"an error that is not a number", level("error(0/0)"), "Bad.level:3: "},
        {"strrep too large", level("local s = strrep(\"x\", 2^62)"), "Bad.level:3: resulting string too large"},
        {"deep parentheses", level("local x = " + std::string(300, '(') + "1" + std::string(300, ')')),
         "Bad.level:3: nested more than 100 deep"},
        {"deep tables", level("local x = " + std::string(300, '{') + std::string(300, '}')),
         "Bad.level:3: nested more than 100 deep"},
    };
    for (const Attack& attack : attacks)
        expectAnsweredInBudget(attack, [&] { return refusal(attack.text); });
    const std::string huge = refusal(attacks[0].text);
    // The prefix has 13 characters, followed by 200 of the level's text and three dots: 216 in
    // all.
    EXPECT_EQ(huge.size(), std::string("Bad.level:3: ").size() + 200 + 3) << huge.substr(0, 300);
    EXPECT_TRUE(huge.ends_with("xxx...")) << huge.substr(0, 300);

    // Lua cuts the name of a chunk at 59 characters; the message has it whole.
    const std::string path = "levels/" + std::string(80, 'f') + "/some_long_level_name.level";
    try {
        LevelReader::read(path, level("", "\r\nerror(\"boom\")"), std::nullopt, limits());
        ADD_FAILURE() << "read without complaint";
    } catch (const LevelReadError& error) {
        EXPECT_EQ(std::string(error.what()), path + ":2: boom");
    }
}

// Lua's parser walks a list of jumps per branch: long chains are refused with
// their line, by the check and the reader alike, before it reads them.
TEST(HostileLevel, LongChainsAreRefusedBeforeTheParserReadsThem) {
    const std::string elseifs =
        level("local x = 1\r\nif x == 0 then x = 1\r\n" + repeated("elseif x == 2 then x = 1\r\n", 300000) + "end");
    const std::string ors = level("local x = a" + repeated(" or a", 300000));
    const std::vector<Attack> attacks{
        {"an elseif chain", elseifs, "205: the game cannot read this line (Lua: more than 200 'elseif' in one 'if')"},
        {"an or chain", ors, "3: the game cannot read this line (Lua: more than 200 'and' and 'or' in one expression)"},
    };
    for (const Attack& attack : attacks)
        expectAnsweredInBudget(attack, [&] { return checked(attack.text); });
    expectAnsweredInBudget({"an elseif chain read", elseifs, "Bad.level:205: more than 200 'elseif'"},
                           [&] { return refusal(elseifs); });
    expectAnsweredInBudget({"an elseif chain at load time", "", "Bad.level:203: more than 200 'elseif'"},
                           [&] { return refusal("local x = 1\r\nif x == 0 then x = 1\r\n" +
                                                repeated("elseif x == 2 then x = 1\r\n", 300000) + "end" +
                                                level("")); });
    // Two hundred branches, or two hundred and/or, still read.
    const std::string most = level("local x = 1\r\nif x == 0 then x = 1\r\n" +
                                   repeated("elseif x == 2 then x = 1\r\n", 200) + "end\r\nlocal y = a" +
                                   repeated(" or a", 200));
    // Each chain is at the highest count allowed. They are counted apart: 400 branches and
    // operators together still bring no problem.
    EXPECT_EQ(checked(most), "");
    EXPECT_NO_THROW(LevelReader::read("Ok.level", most, std::nullopt, limits()));
}

// What the reader keeps counts with the level's memory: 63 MB of ";" is
// refused for memory, not read into gigabytes.
TEST(HostileLevel, WhatTheReaderKeepsStaysWithinTheLimit) {
    // This stays below the 64 MB limit for a level's file, so memory is what must refuse it. Each
    // semicolon is one token, and at the 8 bytes StatementMapper keeps for a token they come to
    // 504 MB. The expected message names no line.
    const Attack semicolons{"63 MB of ;", level(std::string(63u * 1024 * 1024, ';')),
                            "Bad.level: the level needs more memory than a level may use (768 MB): stopped"};
    expectAnsweredInBudget(semicolons, [&] { return refusal(semicolons.text); });
}

TEST(HostileLevel, AFileAByteOverTheLimitIsToldInBytes) {
    platform::test::TempFolder folder;
    const auto file = folder.path() / "Big.level";
    std::ofstream(file).put('x');
    // Growing the file by its size avoids writing 64 MB. The stream above was a temporary, so it
    // is already closed and its byte written.
    std::filesystem::resize_file(file, LevelReader::kMaxBytes + 1);
    try {
        LevelReader::readText(file.string(), "Big.level");
        ADD_FAILURE() << "read without complaint";
    } catch (const LevelReadError& error) {
        // Given in megabytes, the size would read the same as the limit; in bytes the one too many
        // shows.
        EXPECT_EQ(std::string(error.what()), "Big.level: not a level: 67108865 bytes is more than any level (64 MB)");
    }
}

} // namespace
} // namespace mapwright
