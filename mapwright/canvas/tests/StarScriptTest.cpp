/*
 * Checks saving star scripts as text files and reading star type lists, with each test in its own
 * temporary folder. The bare names given to the save and load calls resolve inside that folder, so
 * it must exist before they run.
 */
#include "canvas/StarScript.h"

#include "document/tests/LuaSyntax.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace mapwright;

namespace {

const std::vector<std::string> kScript{
    "local star_solStar={star_solStar={class=\"Squadron\",name=\"star_solStar\",type=\"star_sol\","
    "rotation={0,0,0,},player=-1,number=1,},}",
    "asteroidAdd(-313160,154720,-249750,\"Box\",star_solStar, 0, 0, 0, 0, 0)",
};

TEST(StarScript, SavesEveryLineWithABreakAndListsTheScriptsAnew) {
    platform::test::TempFolder folder;
    folder.write("zeta.txt", "old");
    folder.write("Alpha.txt", "");
    // The old content must be replaced, not appended to: the read below expects the two script
    // lines and nothing else.
    folder.write("starfield.txt", "an older star script\r\n");
    EXPECT_EQ(saveStarScript("starfield", kScript),
              (std::vector<std::string>{"Alpha.txt", "starfield.txt", "zeta.txt"}));
    const std::string written = folder.read("starfield.txt");
    EXPECT_EQ(written, kScript[0] + "\r\n" + kScript[1] + "\r\n");
    EXPECT_TRUE(test::luaAccepts(written));
}

TEST(StarScript, RefusedNamesAndUnwritableFilesWriteNothing) {
    platform::test::TempFolder folder;
    // Names with a separator, a drive colon or a bar are refused; the two with dots would land one
    // level up, where the parent check below looks.
    for (const char* name : {"..\\outside", "../outside", "C:outside", "a|b"}) {
        EXPECT_THROW(saveStarScript(name, kScript), platform::Error) << name;
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "outside.txt"));

    // A folder in the file's place cannot be replaced.
    std::filesystem::create_directories(folder.path() / "busy.txt");
    // A try block is used because the message is compared too: it has the extension but no folder.
    try {
        saveStarScript("busy", kScript);
        FAIL() << "no error";
    } catch (const platform::Error& error) {
        EXPECT_STREQ(error.what(), "Cannot create file busy.txt");
    }
}

TEST(StarScript, TypeListsLoadOnlyWhenTheFileExists) {
    platform::test::TempFolder folder;
    // A missing file gives an empty result, not an error.
    EXPECT_FALSE(loadStarTypes("starfield.dat"));
    folder.write("starfield.dat", "star_sol\r\nplanet_red\r\n");
    EXPECT_EQ(loadStarTypes("starfield.dat"), (std::vector<std::string>{"star_sol", "planet_red"}));
}

} // namespace
