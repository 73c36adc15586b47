#include "document/Log.h"
#include "document/ScriptLibrary.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

struct Scripts : ::testing::Test {
    platform::test::TempFolder folder;
    Log log;
    ScriptLibrary library{log};

    Scripts() {
        std::filesystem::create_directories(folder.path() / "scripts");
        platform::setCurrentFolder("scripts");
    }
};

TEST_F(Scripts, ListsTxtFilesByNameIgnoringCase) {
    folder.write("scripts/b.TXT", "");
    folder.write("scripts/A.txt", "");
    folder.write("scripts/set.obx", "");
    EXPECT_EQ(ScriptLibrary::list(), (Lines{"A.txt", "b.TXT"}));
}

TEST_F(Scripts, ShowLogsTheNameAndLoadsTheFileOrNothingWhenItVanished) {
    folder.write("scripts/a.txt", "x = 1\nreturn x");
    EXPECT_EQ(library.show("a.txt"), "x = 1\nreturn x");
    EXPECT_EQ(library.show("gone.txt"), "");
    EXPECT_EQ(log.lines(), (Lines{"a.txt", "gone.txt"}));
}

TEST_F(Scripts, SaveWritesEachEditorLineWithCrLf) {
    folder.write("scripts/a.txt", "old");
    ScriptLibrary::save("a.txt", "x = 1\n\nreturn x");
    EXPECT_EQ(folder.read("scripts/a.txt"), "x = 1\r\n\r\nreturn x\r\n");
    ScriptLibrary::save("a.txt", "");
    EXPECT_EQ(folder.read("scripts/a.txt"), "");
}

TEST_F(Scripts, SaveAsAddsTxtAndRefusesNamesOutsideTheFolder) {
    ScriptLibrary::saveAs("planet_jupiter", "local a=1");
    EXPECT_EQ(folder.read("scripts/planet_jupiter.txt"), "local a=1\r\n");
    EXPECT_THROW(ScriptLibrary::saveAs("..\\x", "local a=1"), platform::Error);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "x.txt"));
}

TEST_F(Scripts, AFileThatCannotBeWrittenNamesItsPathAndStaysAsItWas) {
    std::filesystem::create_directories(folder.path() / "scripts" / "folder.txt");
    try {
        ScriptLibrary::save("folder.txt", "x");
        ADD_FAILURE();
    } catch (const platform::Error& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot create file folder.txt");
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "scripts" / "folder.txt"));
}

TEST_F(Scripts, DeleteRemovesTheFileAndDoesNothingWhenItVanished) {
    folder.write("scripts/a.txt", "");
    EXPECT_TRUE(ScriptLibrary::remove("a.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scripts" / "a.txt"));
    EXPECT_FALSE(ScriptLibrary::remove("a.txt"));
}

} // namespace
} // namespace mapwright
