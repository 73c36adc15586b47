/*
 * Sets up small game folders on disk and checks which file LibraryLoader::find names for a "data:"
 * path, or the words with which it refuses one. Further tests go through LuaSandbox::run, where a
 * level calls dofilepath and the library must run or turn the level down. Each test builds its own
 * temporary folder, and the files have to be in place before the find or run that looks for them.
 * The refusal texts are compared closely because they end up in the message a reader of the level
 * sees.
 */
#include "levelfile/LibraryLoader.h"

#include "levelfile/LuaSandbox.h"

#include "archive/ArchiveEntry.h"
#include "archive/tests/BigWriter.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace mapwright {
namespace {

// "data:" names a file of the game folder's Data folder, whatever its letter
// case and slashes; only a whole ".." leads out.
TEST(LibraryLoader, FindsTheLibraryADataPathNamesOrSaysWhyNot) {
    platform::test::TempFolder folder;
    // The slash at the end belongs to the name: the expected paths are made by appending
    // "Data\\..." directly, which is also how the loader writes them.
    const std::string game = folder.path().string() + "/game/";
    folder.write("game/Data/scripts/rings.lua", "-- rings\n");
    // Begins with two dots without being the folder step "..", so it must be found; it is empty as
    // well, which is no reason to refuse it.
    folder.write("game/Data/scripts/..hidden.lua", "");
    std::filesystem::create_directories(folder.path() / "game/Data/big");
    // write returns the path of the new file, which is then stretched to one byte over the limit
    // without its content being built in memory.
    std::filesystem::resize_file(folder.write("game/Data/big/huge.lua", ""), LibraryLoader::kMaxBytes + 1);
    const LibraryLoader loader(game);

    const std::string rings = game + "Data\\scripts\\rings.lua";
    // The second spelling changes the letter case of the prefix and puts two mixed slashes after
    // the colon. Both must lead to the same file, named with single backslashes below the game
    // folder.
    for (const std::string path : {"data:scripts/rings.lua", "DATA:\\/scripts\\rings.lua"}) {
        const auto found = loader.find(path);
        EXPECT_EQ(found.refusal, "") << path;
        EXPECT_EQ(found.file, rings) << path;
        EXPECT_EQ(found.size, 9u) << path;
    }
    // An empty reason means that the file is found. "data:scripts" exists but is a folder, and is
    // reported in the same way as a missing file.
    const std::vector<std::pair<std::string, std::string>> refused{
        {"data:scripts/..hidden.lua", ""},
        {"data:scripts/missing.lua",
         "which is not in the game folder (" + game + "Data\\scripts\\missing.lua)"},
        {"data:scripts", "which is not in the game folder (" + game + "Data\\scripts)"},
        {"data:big/huge.lua", "which is larger than any level may be"},
    };
    for (const auto& [path, why] : refused)
        EXPECT_EQ(loader.find(path).refusal, why) << path;

    // Links are judged by where they lead: inside Data they may point
    // anywhere in Data, never out of it.
    folder.write("outside/secret.lua", "-- not the game's\n");
    // The loader was made before these links, so it can judge them only by looking at the disk
    // when it is asked.
    std::filesystem::create_directory_symlink(folder.path() / "outside", folder.path() / "game/Data/link");
    std::filesystem::create_directory_symlink(folder.path() / "game/Data/scripts", folder.path() / "game/Data/alias");
    std::filesystem::create_symlink(folder.path() / "outside/secret.lua", folder.path() / "game/Data/scripts/leak.lua");
    EXPECT_EQ(loader.find("data:link/secret.lua").refusal, "which leads out of the game's Data folder");
    EXPECT_EQ(loader.find("data:scripts/leak.lua").refusal, "which leads out of the game's Data folder");
    EXPECT_EQ(loader.find("data:alias/rings.lua").refusal, "");
}

// Gives the message with which a level is refused, or a fixed sentence when it is read. That
// sentence begins like none of the expected messages, so a level wrongly accepted fails the
// comparison and shows why.
std::string refusalOf(const std::string& level, const std::string& game) {
    try {
        LuaSandbox::run("Lib.level", level, {}, game);
    } catch (const LevelReadError& error) {
        return error.what();
    }
    return "read without complaint";
}

// A library is Lua 4 as the level is: its Lua 4 forms run, and what the
// game's Lua refuses is refused in it too.
TEST(LibraryLoader, ALibraryIsReadAsTheGamesLuaReadsIt) {
    platform::test::TempFolder folder;
    const std::string game = folder.path().string() + "/game/";
    // Uses three forms of Lua 4 that Lua 5 does not take: true as an ordinary name that can be
    // assigned, %base for a local of the enclosing code, and a for loop directly over a table.
    folder.write("game/Data/scripts/lua4.lua",
                 "true = 1\r\nlocal base = 100\r\nspots = {a = 5}\r\n"
                 "function placeAll()\r\n  local shift = function(x) return x + %base end\r\n"
                 "  for k, v in spots do addPebble(k, {shift(v), 0, 0}, 0, 0, 0) end\r\n"
                 "  addPebble(\"t\", {true * 2, 0, 0}, 0, 0, 0)\r\nend\r\n");
    const std::string level = "dofilepath(\"data:scripts/lua4.lua\")\nfunction DetermChunk()\n  placeAll()\nend\n";
    const SandboxRun run = LuaSandbox::run("Lib.level", level, {}, game);
    ASSERT_EQ(run.objects.size(), 2u);
    // spots.a is 5 and the library's base is 100, so the pebble lies at 105. The second one lies
    // at true * 2, which is 2 because the library set true to 1.
    EXPECT_EQ(run.objects[0].x, 105);
    EXPECT_EQ(run.objects[1].x, 2);

    const std::vector<std::pair<std::string, std::string>> lua5{
        {"x = 7 // 2", "data:scripts/five.lua:2: the integer division // is Lua 5 only"},
        {"goto done\r\n::done::", "data:scripts/five.lua:2: goto is Lua 5 only"},
        {"local n = #spots", "data:scripts/five.lua:2: the length operator # is Lua 5 only"},
    };
    for (const auto& [code, expected] : lua5) {
        folder.write("game/Data/scripts/five.lua", "-- Lua 5\r\n" + code + "\r\n");
        const std::string refused = refusalOf(level + "dofilepath(\"data:scripts/five.lua\")\n", game);
        EXPECT_EQ(refused.rfind(expected, 0), 0u) << code << ": " << refused;
    }
}

// A library the loose Data folder lacks is looked for in the Data folder's
// archives: Homeworld2.big first, then the others by name; a loose file wins,
// an archive that cannot be read is passed over, and ".." still leads nowhere.
TEST(LibraryLoader, FindsALibraryInTheArchivesOfTheDataFolder) {
    platform::test::TempFolder folder;
    const std::string game = folder.path().string() + "/game/";
    // Also packed in Amod.big below, to show that the loose file is preferred.
    folder.write("game/Data/scripts/loose.lua", "-- loose\n");
    folder.write("game/Data/Broken.big", "_ARCHIVE but nothing after it");
    const auto pack = [&](const std::string& name, const std::vector<std::pair<std::string, std::string>>& files) {
        archive::test::BigWriter writer;
        for (const auto& [path, text] : files)
            writer.add(path, text, archive::Compression::ZlibSmall);
        writer.save(folder.path() / "game/Data" / name);
    };
    // By name Amod.big comes before homeworld2.big, and both hold a fleet.lua. Finding the game's
    // own one therefore shows that Homeworld2.big is put first, whatever the letter case of its
    // file name.
    pack("Amod.big", {{"Scripts\\Fleet.lua", "-- the mod's fleet\n"}, {"scripts\\loose.lua", "-- packed\n"},
                      {"scripts\\modonly.lua", "function placeFleet()\n  addPebble(\"p\", {1, 2, 3}, 0, 0, 0)\nend\n"}});
    pack("homeworld2.big", {{"scripts\\fleet.lua", "-- the game's fleet\n"}});
    LibraryLoader loader(game);

    const auto fleet = loader.find("data:SCRIPTS/fleet.lua");
    EXPECT_EQ(fleet.refusal, "");
    // A packed library is named by its archive, a colon and its path inside, without the letter
    // case of the request.
    EXPECT_EQ(fleet.file, game + "Data\\homeworld2.big:scripts\\fleet.lua");
    // The size is that of the unpacked text: "-- the game's fleet" and its line break are 20
    // bytes, while the mod's text has 19.
    EXPECT_EQ(fleet.size, 20u);
    EXPECT_EQ(loader.find("data:scripts/modonly.lua").file, game + "Data\\Amod.big:scripts\\modonly.lua");
    EXPECT_EQ(loader.find("data:scripts/loose.lua").file, game + "Data\\scripts\\loose.lua");
    EXPECT_EQ(loader.find("data:scripts/missing.lua").refusal,
              "which is not in the game folder (" + game +
                  "Data\\scripts\\missing.lua) nor in the archives of its Data folder");
    // The path would come back into Data and name a library that exists in an archive; the ".." is
    // enough to refuse it.
    EXPECT_EQ(loader.find("data:../Data/scripts/modonly.lua").refusal, "which leads out of the game's Data folder");

    const std::string level = "dofilepath(\"data:scripts/modonly.lua\")\nfunction DetermChunk()\n  placeFleet()\nend\n";
    const SandboxRun run = LuaSandbox::run("Packed.level", level, {}, game);
    // Being found is not enough: the one pebble shows that the packed text was unpacked and run.
    ASSERT_EQ(run.objects.size(), 1u);
}

// A library that loads itself is stopped at its sixteenth load, and the level
// is refused even though its own pcall caught the stop.
TEST(LibraryLoader, ALibraryLoadingItselfRefusesTheLevel) {
    platform::test::TempFolder folder;
    const std::string game = folder.path().string() + "/game/";
    folder.write("game/Data/self.lua", "dofilepath(\"data:self.lua\")\n");
    // Apart from the library this is a complete level, so the refusal can come from the repeated
    // loading alone.
    const std::string level = "pcall(dofilepath, \"data:self.lua\")\nfunction DetermChunk()\nend\n";
    try {
        LuaSandbox::run("Self.level", level, {}, game);
        // The message is compared in the handler, which is not reached if the level is read, so
        // that outcome has to be reported here.
        ADD_FAILURE() << "read without complaint";
    } catch (const LevelReadError& error) {
        EXPECT_STREQ(
            error.what(),
            "Self.level:1: the level needs the library \"data:self.lua\", which is loaded again and again");
    }
}

} // namespace
} // namespace mapwright
