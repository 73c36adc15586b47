#include "levelfile/LibraryLoader.h"

#include "levelfile/LuaSandbox.h"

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
    const std::string game = folder.path().string() + "/game/";
    folder.write("game/Data/scripts/rings.lua", "-- rings\n");
    folder.write("game/Data/scripts/..hidden.lua", "");
    std::filesystem::create_directories(folder.path() / "game/Data/big");
    std::filesystem::resize_file(folder.write("game/Data/big/huge.lua", ""), LibraryLoader::kMaxBytes + 1);
    const LibraryLoader loader(game);

    const std::string rings = game + "Data\\scripts\\rings.lua";
    for (const std::string path : {"data:scripts/rings.lua", "DATA:\\/scripts\\rings.lua"}) {
        const auto found = loader.find(path);
        EXPECT_EQ(found.refusal, "") << path;
        EXPECT_EQ(found.file, rings) << path;
        EXPECT_EQ(found.size, 9u) << path;
    }
    const std::vector<std::pair<std::string, std::string>> refused{
        {"data:scripts/..hidden.lua", ""},
        {"data:scripts/missing.lua",
         "which is not in the game folder (" + game + "Data\\scripts\\missing.lua)"},
        {"data:scripts", "which is not in the game folder (" + game + "Data\\scripts)"},
        {"data:big/huge.lua", "which is larger than any level may be"},
    };
    for (const auto& [path, why] : refused)
        EXPECT_EQ(loader.find(path).refusal, why) << path;
}

// A library that loads itself is stopped at its sixteenth load, and the level
// is refused even though its own pcall caught the stop.
TEST(LibraryLoader, ALibraryLoadingItselfRefusesTheLevel) {
    platform::test::TempFolder folder;
    const std::string game = folder.path().string() + "/game/";
    folder.write("game/Data/self.lua", "dofilepath(\"data:self.lua\")\n");
    const std::string level = "pcall(dofilepath, \"data:self.lua\")\nfunction DetermChunk()\nend\n";
    try {
        LuaSandbox::run("Self.level", level, {}, game);
        ADD_FAILURE() << "read without complaint";
    } catch (const LevelReadError& error) {
        EXPECT_STREQ(
            error.what(),
            "Self.level:1: the level needs the library \"data:self.lua\", which is loaded again and again");
    }
}

} // namespace
} // namespace mapwright
