/*
 * Runs whole commands through CommandLine::run with string streams and compares exit code, out and
 * err, often word for word. The files come from a temporary folder, from a copy of the sample
 * workspace or from level fixtures whose locations are set by macros. Most names are relative, so
 * the tests depend on the process's current folder, which --generate and --open may change; the
 * tests that work in the sample's copy therefore set it again before each command. Several tests
 * also look at the disk, to prove that files survive a round trip or that a refused command wrote
 * none.
 */
#include "cli/CommandLine.h"

#include "archive/tests/BigWriter.h"
#include "platform/tests/TempFolder.h"

#include "../../document/tests/LuaSyntax.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

// One command's exit code and everything it printed, already converted back to UTF-8.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

// Uses new streams for each call, so no text carries over from one command to the next.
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

    // What the reader refuses, the check does too.
    folder.write("empty.level", "");
    // This file and the empty one above lack DetermChunk. Both can be read as text, so they count
    // as faulty levels (kErrors), not as files that could not be checked.
    folder.write("nochunk.level", "levelDesc=\"x\"\r\n");
    for (const std::string name : {"empty.level", "nochunk.level"}) {
        const Outcome refused = run({"--check", name});
        EXPECT_EQ(refused.code, CommandLine::kErrors) << name;
        // Only the message is searched for, leaving the rest of the output open.
        EXPECT_NE(refused.out.find("error: the level defines no function DetermChunk"), std::string::npos)
            << refused.out;
    }

    // A warning alone must not change the exit code.
    const Outcome warned = run({"--check", "warned.level"});
    EXPECT_EQ(warned.code, CommandLine::kClean);
    EXPECT_EQ(warned.out,
              "warned.level:9: warning: the addPebble object at {90000,0,0} lies outside the playing "
              "area (setWorldBoundsInner {0,0,0}, {50000,50000,50000})\n"
              "warned.level: 0 errors, 1 warning\n");
}

// Levels in the game's Lua 4, written as the game's exporter, mods and map
// makers write them: the check finds no error in those the game loads, and in
// each of the others the error its first line names ("-- error LINE: text").
TEST(CommandLine, ChecksLua4LevelsAsTheGameReadsThem) {
    const std::filesystem::path fixtures = LEVEL_FIXTURES;
    // Counted so that the test fails when the folder holds too few levels, instead of passing
    // because the loop had nothing to do.
    std::size_t clean = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "clean")) {
        const std::string path = entry.path().string();
        const Outcome outcome = run({"--check", path});
        EXPECT_EQ(outcome.code, CommandLine::kClean) << outcome.out << outcome.err;
        // Warnings are allowed here, so only the error marker is looked for.
        EXPECT_EQ(outcome.out.find(": error: "), std::string::npos) << outcome.out;
        ++clean;
    }
    EXPECT_GE(clean, 4u);
    std::size_t broken = 0;
    for (const auto& entry : std::filesystem::directory_iterator(fixtures / "errors")) {
        const std::string path = entry.path().string();
        std::ifstream file(entry.path());
        std::string first;
        std::getline(file, first);
        // The tag is 9 characters long. For a first line "-- error 12: text" the colon is at 11,
        // so the line number is the 2 characters from 9, the message starts at 13, and the
        // expected output is "PATH:12: error: text".
        const std::string tag = "-- error ";
        // rfind with position 0 can only match at the very start, so this tests for a prefix.
        ASSERT_EQ(first.rfind(tag, 0), 0u) << path;
        const auto colon = first.find(": ", tag.size());
        ASSERT_NE(colon, std::string::npos) << path;
        const std::string expected =
            path + ":" + first.substr(tag.size(), colon - tag.size()) + ": error: " + first.substr(colon + 2);
        const Outcome outcome = run({"--check", path});
        EXPECT_EQ(outcome.code, CommandLine::kErrors) << outcome.out << outcome.err;
        // A search, not a comparison, since a summary line follows the error and other problems
        // may be listed too.
        EXPECT_NE(outcome.out.find(expected), std::string::npos) << expected << "\n" << outcome.out;
        ++broken;
    }
    EXPECT_GE(broken, 7u);
}

TEST(CommandLine, FilesThatCannotBeCheckedAreRefusedWithAClearMessage) {
    platform::test::TempFolder folder;
    // The length 8 is needed: the sixth byte is a NUL, which would end the string early if only
    // the literal were passed. That NUL is also what the check refuses.
    folder.write("binary.level", std::string("\x1bLua\x54\0\x19\x93", 8));
    // Sparse: the size alone refuses it, nothing is read.
    const auto huge = folder.write("huge.level", "");
    std::filesystem::resize_file(huge, 100u * 1024 * 1024);
    const auto justOver = folder.write("just-over.level", "");
    // One byte over the limit: 64 * 1024 * 1024 + 1 = 67108865. The message gives this size in
    // bytes, since "64 MB" would read the same as the limit it exceeds.
    std::filesystem::resize_file(justOver, 64u * 1024 * 1024 + 1);
    // A folder with a level's name must be refused like a missing file.
    std::filesystem::create_directories(folder.path() / "folder.level");

    // /dev/zero never ends, so if it were read instead of refused by its type, this test would not
    // finish.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--check", "missing.level"}, "Cannot open file missing.level\n"},
        {{"--check", "folder.level"}, "Cannot open file folder.level\n"},
        {{"--check", "/dev/zero"}, "Cannot open file /dev/zero\n"},
        {{"--check", "binary.level"}, "binary.level is not a text file: a level is Lua text\n"},
        {{"--check", "huge.level"},
         "huge.level is 100 MB, too large for a level: levels up to 64 MB are checked\n"},
        {{"--check", "just-over.level"},
         "just-over.level is 67108865 bytes, too large for a level: levels up to 64 MB are checked\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome refused = run(arguments);
        EXPECT_EQ(refused.code, CommandLine::kCannotCheck) << arguments[1];
        // The whole of err is compared: these refusals do not print the usage text.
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
    // Proves that something follows the program's name without fixing the version itself.
    EXPECT_GT(version.out.size(), std::string("mapwright \n").size());

    // None of these needs a file to exist, because the arguments are refused before the disk is
    // touched. In the second --open case the object set's option stands where the level belongs,
    // and the repeated --out has to fail instead of the last one winning.
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"--check"},
             {"--check", "a.level", "b.level"},
             {"--open", "a.level"},
             {"--open", "--save-set", "x.obx"},
             {"--open", "a.level", "--save-set"},
             {"--generate", "set.obx"},
             {"--generate", "set.obx", "--out", "a.level", "--out", "b.level"},
             {"--generate", "set.obx", "--colour", "red", "--out", "a.level"},
             {"--help", "more"},
             {"--check", "a.big", "--entry"},
             {"--check", "a.big", "--list", "x.level"},
             {"--list"},
             {"--list", "a.big", "b.big"},
             {"--frobnicate"}}) {
        const Outcome wrong = run(arguments);
        EXPECT_EQ(wrong.code, CommandLine::kCannotCheck);
        EXPECT_NE(wrong.err.find("Usage: mapwright"), std::string::npos);
        EXPECT_EQ(wrong.out, "");
    }
    // Compared from the start only, as the usage text follows the message.
    EXPECT_EQ(run({"--open", "a.level"}).err.rfind("--open needs a level file and --save-set SET.obx\n", 0),
              0u);
    // --out is missing here too, but the unknown option is reported and the general message about
    // missing arguments is not.
    EXPECT_EQ(run({"--generate", "s.obx", "--colour", "red"}).err.rfind("Unknown option --colour\n", 0), 0u);
    EXPECT_NE(help.out.find("--generate SET.obx [--options option.ini] [--scripts DIR]"), std::string::npos);
    EXPECT_NE(help.out.find("--open FILE.level --save-set SET.obx"), std::string::npos);
    EXPECT_NE(help.out.find("--list ARCHIVE.big  Prints the path of every .level file"), std::string::npos);
}

// Opens in binary mode so that line ends and non-ASCII bytes are compared as they are stored. A
// file that cannot be opened reads as an empty string.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The sample's scripts folder, its object sets and custom scripts, through
// both commands and back.
TEST(CommandLine, GeneratesTheSamplesLevelAndOpensItAgain) {
    platform::test::TempFolder folder;
    const auto work = folder.path() / "work";
    // The commands write into the workspace, for one a kept script into its scripts folder, so
    // they work on a copy.
    std::filesystem::copy(SAMPLE_WORKSPACE, work, std::filesystem::copy_options::recursive);
    // Each command enters the scripts folder, as the window does.
    const auto inWork = [&](const std::vector<std::string>& arguments) {
        // The previous command left the process inside work/scripts, where names such as
        // "Twin.level" would no longer be found.
        std::filesystem::current_path(work);
        return run(arguments);
    };

    const Outcome generated = inWork(
        {"--generate", "scripts/two_players.obx", "--script", "pebble_ring.txt", "--out", "Twin.level"});
    // Stops the test here, since everything below needs the generated level.
    ASSERT_EQ(generated.code, CommandLine::kClean) << generated.err;
    EXPECT_EQ(generated.out, "Twin.level: written from scripts/two_players.obx\n");
    const std::string level = readBytes(work / "Twin.level");
    EXPECT_TRUE(test::luaAccepts(level)) << level;
    EXPECT_NE(level.find("morvaneRules = {"), std::string::npos); // the sample's header script
    EXPECT_NE(level.find("for angle = 0, 330, 30 do"), std::string::npos);
    EXPECT_NE(level.find("addPoint(\"StartPos1\",{20000,0,20000},{0,0,0})"), std::string::npos);

    const Outcome opened =
        inWork({"--open", "Twin.level", "--save-set", "back.obx", "--save-options", "back.ini"});
    ASSERT_EQ(opened.code, CommandLine::kClean) << opened.err;
    // The exact match also proves that the header script was recognised: otherwise a further line
    // would advise passing --no-header.
    EXPECT_EQ(opened.out,
              "back.obx: 4 rows saved from Twin.level\n"
              "back.ini: the level's options saved\n"
              "Twin.txt: the level's code that no row holds, kept as a custom script in the scripts "
              "folder; pass --script Twin.txt to --generate\n");
    // The object set comes back byte for byte, so opening a generated level loses nothing of its
    // rows.
    EXPECT_EQ(readBytes(work / "back.obx"), readBytes(work / "scripts/two_players.obx"));
    // The kept code equals the custom script that went in, though it is now named after the level.
    EXPECT_EQ(readBytes(work / "scripts/Twin.txt"), readBytes(work / "scripts/pebble_ring.txt"));
    EXPECT_NE(readBytes(work / "back.ini").find("FileName=Twin\r\n"), std::string::npos);

    // This time the options come from the saved file and the script from the kept one, so all that
    // --open wrote is used.
    const Outcome again = inWork(
        {"--generate", "back.obx", "--options", "back.ini", "--script", "Twin.txt", "--out", "Again.level"});
    ASSERT_EQ(again.code, CommandLine::kClean) << again.err;
    // Generating from the saved parts gives the same bytes as the first run, even though the
    // output file has another name.
    EXPECT_EQ(readBytes(work / "Again.level"), level);
}

// A level packed into a mod archive opens, checks and lists as the same level
// loose does: the same rows, options and kept code.
TEST(CommandLine, OpensChecksAndListsALevelInsideAnArchive) {
    platform::test::TempFolder folder;
    // Two separate copies, so that both runs can write the same file names and the results can be
    // compared afterwards.
    const auto loose = folder.path() / "loose";
    const auto packed = folder.path() / "packed";
    std::filesystem::copy(SAMPLE_WORKSPACE, loose, std::filesystem::copy_options::recursive);
    std::filesystem::copy(SAMPLE_WORKSPACE, packed, std::filesystem::copy_options::recursive);
    const auto in = [&](const std::filesystem::path& work, const std::vector<std::string>& arguments) {
        // Needed before each command, because the one before may have entered the scripts folder
        // of either copy.
        std::filesystem::current_path(work);
        return run(arguments);
    };
    ASSERT_EQ(in(loose, {"--generate", "scripts/two_players.obx", "--script", "pebble_ring.txt", "--out",
                         "Twin.level"})
                  .code,
              CommandLine::kClean);
    // The entries cover three cases: a file that is not a level, a compressed level under a path
    // with backslashes, and a level whose extension is in capitals.
    archive::test::BigWriter writer;
    writer.add("ReadMe.txt", "not a level");
    writer.add("LevelData\\Multiplayer\\Twin.level", readBytes(loose / "Twin.level"), archive::Compression::ZlibSmall);
    writer.add("Other.LEVEL", kGood);
    writer.save(packed / "Mods.big");

    const Outcome listed = in(packed, {"--list", "Mods.big"});
    EXPECT_EQ(listed.code, CommandLine::kClean);
    // ReadMe.txt is left out and Other.LEVEL is kept, so the extension is matched without regard
    // to case. The order is not the one in which the entries were added.
    EXPECT_EQ(listed.out, "Other.LEVEL\nLevelData\\Multiplayer\\Twin.level\n");

    // The entry is asked for in lower case and with forward slashes. The output repeats that
    // spelling, not the one stored in the archive.
    const Outcome checked = in(packed, {"--check", "Mods.big", "--entry", "leveldata/multiplayer/twin.level"});
    EXPECT_EQ(checked.code, CommandLine::kClean);
    EXPECT_EQ(checked.out, "Mods.big:leveldata/multiplayer/twin.level: no problems found\n");

    const Outcome fromLoose = in(loose, {"--open", "Twin.level", "--save-set", "back.obx", "--save-options", "back.ini"});
    const Outcome fromArchive = in(packed, {"--open", "Mods.big", "--entry", "LEVELDATA\\multiplayer\\Twin.level",
                                            "--save-set", "back.obx", "--save-options", "back.ini"});
    ASSERT_EQ(fromArchive.code, CommandLine::kClean) << fromArchive.err;
    // Same lines as for the loose level, except that the source is named ARCHIVE:PATH. The script
    // is still called Twin.txt, so the level's name comes from the last part of the entry's path.
    EXPECT_EQ(fromArchive.out,
              "back.obx: 4 rows saved from Mods.big:LEVELDATA\\multiplayer\\Twin.level\n"
              "back.ini: the level's options saved\n"
              "Twin.txt: the level's code that no row holds, kept as a custom script in the scripts "
              "folder; pass --script Twin.txt to --generate\n");
    for (const char* file : {"back.obx", "back.ini", "scripts/Twin.txt"})
        EXPECT_EQ(readBytes(packed / file), readBytes(loose / file)) << file;

    // A missing entry, a file that is not an archive and a missing archive all mean that no level
    // could be reached, hence kCannotCheck even for --open.
    const std::vector<std::pair<std::vector<std::string>, std::string>> refused{
        {{"--open", "Mods.big", "--entry", "Missing.level", "--save-set", "x.obx"},
         "Mods.big holds no entry \"Missing.level\"\n"},
        {{"--check", "Mods.big", "--entry", "Missing.level"}, "Mods.big holds no entry \"Missing.level\"\n"},
        {{"--check", "scripts/two_players.obx", "--entry", "Twin.level"},
         "scripts/two_players.obx: is not a .big archive: it does not start with _ARCHIVE\n"},
        {{"--list", "scripts/two_players.obx"}, "scripts/two_players.obx: is not a .big archive: it does not start with _ARCHIVE\n"},
        {{"--list", "Missing.big"}, "Cannot open file Missing.big\n"},
    };
    for (const auto& [arguments, message] : refused) {
        const Outcome failed = in(packed, arguments);
        EXPECT_EQ(failed.code, CommandLine::kCannotCheck) << arguments[1];
        EXPECT_EQ(failed.err.rfind(message, 0), 0u) << failed.err;
        EXPECT_EQ(failed.out, "");
    }
    // The --open case above failed while reading, before the object set would have been written.
    EXPECT_FALSE(std::filesystem::exists(packed / "x.obx"));
}

TEST(CommandLine, OpensALevelThatLoadsAGameLibraryFromTheGameFolderTheOptionsName) {
    platform::test::TempFolder folder;
    // placeFleet is defined only in the library, so the level can run only if dofilepath finds it.
    folder.write("Lib.level", "dofilepath(\"data:scripts/fleet.lua\")\r\nfunction DetermChunk()\r\n"
                              "  placeFleet()\r\nend\r\n");
    // This option file names the game folder and nothing else, which matters for the saved options
    // further down.
    folder.write("game.ini", "Hw2 Morvane Dir.=" + (folder.path() / "game").string() + "/\r\n");
    const std::vector<std::string> open{"--open", "Lib.level", "--save-set", "lib.obx", "--options", "game.ini"};
    const Outcome missing = run(open);
    // A library that cannot be found is a fault in reading the level, so the code is kErrors and
    // the message carries the level's line.
    EXPECT_EQ(missing.code, CommandLine::kErrors);
    EXPECT_EQ(missing.err.rfind("Lib.level:1: the level needs the library \"data:scripts/fleet.lua\", which is "
                                "not in the game folder",
                                0),
              0u)
        << missing.err;
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "lib.obx"));

    // The level asks for "data:scripts/fleet.lua" and the file lies in game/Data/scripts, so
    // "data:" has to lead to that folder whatever its letter case.
    folder.write("game/Data/scripts/fleet.lua",
                 "function placeFleet()\r\n  addPebble(\"p\", {1, 2, 3}, 0, 0, 0)\r\nend\r\n");
    std::filesystem::current_path(folder.path());
    const Outcome opened = run(open);
    ASSERT_EQ(opened.code, CommandLine::kClean) << opened.err;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "lib.obx"));

    // The options saved from an option file naming only the game folder are
    // whole: the level sets no bounds, and --generate still has a level size.
    std::vector<std::string> saving = open;
    // The same command as before, now also saving the options, which fills in defaults for all
    // that game.ini leaves out.
    saving.insert(saving.end(), {"--save-options", "lib.ini"});
    ASSERT_EQ(run(saving).code, CommandLine::kClean);
    // Runs without the header script, since this test's folder provides none.
    const Outcome generated = run({"--generate", "lib.obx", "--options", "lib.ini", "--no-header", "--out", "Again.level"});
    EXPECT_EQ(generated.code, CommandLine::kClean) << generated.err;
    // An option file without a usable size is told by the option's name.
    const Outcome sizeless =
        run({"--generate", "lib.obx", "--options", "game.ini", "--no-header", "--out", "Again.level"});
    // Unlike lib.ini, game.ini was not completed with defaults, so no level size can be derived
    // from it. The message has to name the file as typed and the option.
    EXPECT_EQ(sizeless.code, CommandLine::kCannotCheck);
    EXPECT_EQ(sizeless.err.rfind("game.ini: the option \"Level Size\": 'Value' is not a valid integer value", 0), 0u)
        << sizeless.err;
}

TEST(CommandLine, ALevelThatCannotBeReadLeavesNothingBehind) {
    platform::test::TempFolder folder;
    folder.write("Bad.level", "function DetermChunk()\r\nos.execute(\"touch hacked\")\r\nend\r\n");
    // The length 11 is given because the data holds NUL bytes, the first of them in fifth place.
    folder.write("Picture.level", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11));
    // Sparse: the window's size limit refuses it before a byte is read.
    std::filesystem::resize_file(folder.write("Huge.level", ""), 100u * 1024 * 1024);
    // Here the size limit gives kErrors, whereas --check answers the same 100 MB with
    // kCannotCheck: --open treats such a file as "not a level".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--open", "Huge.level", "--save-set", "bad.obx"},
         "Huge.level: not a level: 100 MB is more than any level (64 MB)\n"},
        {{"--open", "Bad.level", "--save-set", "bad.obx"},
         "Bad.level:2: attempt to index a nil value (global 'os')\n"},
        {{"--open", "Picture.level", "--save-set", "bad.obx"},
         "Picture.level: not a level: it is not Lua text\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome refused = run(arguments);
        EXPECT_EQ(refused.code, CommandLine::kErrors);
        EXPECT_EQ(refused.err, message);
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "bad.obx"));
    // Would exist if the call in Bad.level had reached the system.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "hacked"));

    // Bad.level serves as the object set in three cases: --generate takes its lines as rows
    // without running them, so those cases fail at the script, the scripts folder or the output
    // file. "Cannot open file" stops short of the name because the set is opened by its full path,
    // which differs with each temporary folder.
    const std::vector<std::pair<std::vector<std::string>, std::string>> failures{
        {{"--open", "Missing.level", "--save-set", "x.obx"}, "Cannot open file Missing.level\n"},
        {{"--generate", "missing.obx", "--out", "x.level"}, "Cannot open file"},
        {{"--generate", "Bad.level", "--script", "none.txt", "--out", "x.level"},
         "Cannot open file none.txt in the scripts folder\n"},
        {{"--generate", "Bad.level", "--scripts", "nowhere", "--out", "x.level"},
         "Cannot enter the scripts folder nowhere\n"},
        {{"--generate", "Bad.level", "--out", "no/such/folder/x.level"}, "Cannot create file"},
    };
    for (const auto& [arguments, message] : failures) {
        // Each case starts from the temporary folder, wherever the last command left the process.
        std::filesystem::current_path(folder.path());
        const Outcome failed = run(arguments);
        EXPECT_EQ(failed.code, CommandLine::kCannotCheck) << arguments[1];
        EXPECT_EQ(failed.err.rfind(message, 0), 0u) << failed.err;
    }
}

} // namespace
} // namespace mapwright

namespace mapwright {
namespace {

// The command line and the terminal speak UTF-8; the level's name reaches the
// file through the programs' own rule and comes back readable.
TEST(CommandLine, AccentedPathsFromTheCommandLine) {
    // The letter é takes two bytes in UTF-8 and one in Windows-1252, so a conversion left out on
    // the way in or out would change the name.
    platform::test::TempFolder folder;
    folder.write("Été/café.level", kGood);
    // Finding the file proves the way in, from UTF-8 through Windows-1252 to the host's path; the
    // output below proves the way back.
    const Outcome good = run({"--check", "Été/café.level"});
    EXPECT_EQ(good.code, CommandLine::kClean) << good.err;
    EXPECT_EQ(good.out, "Été/café.level: no problems found\n");
    // Messages on err are converted as well, not only those on out.
    const Outcome missing = run({"--check", "Été/thé.level"});
    EXPECT_EQ(missing.err, "Cannot open file Été/thé.level\n");
}

} // namespace
} // namespace mapwright
