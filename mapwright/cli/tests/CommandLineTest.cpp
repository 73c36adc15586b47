#include "CommandLine.h"

#include "TempFolder.h"

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

struct Outcome {
    int code;
    std::string out;
    std::string err;
};

Outcome run(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = CommandLine::run(arguments, out, err);
    return {code, out.str(), err.str()};
}

const std::string kGood = "levelDesc=\"x\"\r\n"
                          "maxPlayers=1\r\n"
                          "player = {}\r\n"
                          "player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}\r\n"
                          "function DetermChunk()\r\n"
                          "addPoint(\"StartPos0\",{0,0,0},{0,0,0})\r\n"
                          "setWorldBoundsInner({0, 0, 0}, {50000,50000,50000})\r\n"
                          "end\r\n";

TEST(CommandLine, ChecksALevelAndSaysSoInItsExitCode) {
    platform::test::TempFolder folder;
    folder.write("good.level", kGood);
    folder.write("broken.level", kGood + "function NonDetermChunk()\r\nfogSetActive(0\r\nend\r\n");
    folder.write("warned.level", kGood + "addPebble(\"rock\",{90000,0,0},0,0,0)\r\n");

    const Outcome good = run({"--check", "good.level"});
    EXPECT_EQ(good.code, CommandLine::kClean);
    EXPECT_EQ(good.out, "good.level: no problems found\n");
    EXPECT_EQ(good.err, "");

    const Outcome broken = run({"--check", "broken.level"});
    EXPECT_EQ(broken.code, CommandLine::kErrors);
    EXPECT_EQ(broken.out,
              "broken.level:11: error: the game cannot read this line (Lua: ')' expected (to close '(' "
              "at line 10) near 'end')\n"
              "broken.level: 1 error, 0 warnings\n");

    const Outcome warned = run({"--check", "warned.level"});
    EXPECT_EQ(warned.code, CommandLine::kClean);
    EXPECT_EQ(warned.out,
              "warned.level:9: warning: the addPebble object at {90000,0,0} lies outside the playing "
              "area (setWorldBoundsInner {0,0,0}, {50000,50000,50000})\n"
              "warned.level: 0 errors, 1 warning\n");
}

TEST(CommandLine, FilesThatCannotBeCheckedAreRefusedWithAClearMessage) {
    platform::test::TempFolder folder;
    folder.write("binary.level", std::string("\x1bLua\x54\0\x19\x93", 8));
    // Sparse: the size alone refuses it, nothing is read.
    const auto huge = folder.write("huge.level", "");
    std::filesystem::resize_file(huge, 100u * 1024 * 1024);
    std::filesystem::create_directories(folder.path() / "folder.level");

    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--check", "missing.level"}, "Cannot open file missing.level\n"},
        {{"--check", "folder.level"}, "Cannot open file folder.level\n"},
        {{"--check", "/dev/zero"}, "Cannot open file /dev/zero\n"},
        {{"--check", "binary.level"}, "binary.level is not a text file: a level is Lua text\n"},
        {{"--check", "huge.level"},
         "huge.level is 100 MB, too large for a level: levels up to 64 MB are checked\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome refused = run(arguments);
        EXPECT_EQ(refused.code, CommandLine::kCannotCheck) << arguments[1];
        EXPECT_EQ(refused.err, message);
        EXPECT_EQ(refused.out, "");
    }
}

TEST(CommandLine, HelpAndWrongUse) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.code, CommandLine::kClean);
    EXPECT_NE(help.out.find("--check FILE.level"), std::string::npos);
    EXPECT_NE(help.out.find("Exit code 0: no errors"), std::string::npos);
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.code, CommandLine::kClean);
    EXPECT_EQ(version.out.rfind("mapwright ", 0), 0u);
    EXPECT_GT(version.out.size(), std::string("mapwright \n").size());

    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--check"}, {"--check", "a.level", "b.level"}, {"--open", "a.level"}, {"--help", "more"}}) {
        const Outcome wrong = run(arguments);
        EXPECT_EQ(wrong.code, CommandLine::kCannotCheck);
        EXPECT_NE(wrong.err.find("Usage: mapwright"), std::string::npos);
        EXPECT_EQ(wrong.out, "");
    }
    EXPECT_EQ(run({"--open", "a.level"}).err.rfind("Unknown option --open\n", 0), 0u);
}

} // namespace
} // namespace mapwright
