#include "Launcher.h"
#include "ModList.h"

#include "FakeInterpreter.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace modgate {
namespace {

using test::FakeInterpreter;

TEST(ModList, ListingBatchBytes) {
    EXPECT_EQ(ModList::listingBatch("C:\\games\\Homeworld2\\"),
              "cd /d C:\\games\\Homeworld2\\data\r\ndir *.big /l /o n /b >modlist.txt");
    EXPECT_EQ(ModList::listingBatch("C:\\Program Files\\Homeworld2\\"),
              "cd /d \"C:\\Program Files\\Homeworld2\\data\"\r\ndir *.big /l /o n /b >modlist.txt");
}

TEST(ModList, RefreshRunsTheListingAndReadsWhatItWrote) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/Homeworld2/bin/release/Homeworld2.exe", "");
    FakeInterpreter interpreter;
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write("drive_c/games/Homeworld2/data/modlist.txt", "a mod.big\r\nmorvane.big\r\n");
    };
    Launcher launcher(interpreter.runner());
    launcher.refreshModList("C:\\games\\Homeworld2\\");

    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].program, interpreter.program);
    EXPECT_EQ(interpreter.runs[0].arguments, (std::vector<std::string>{"/c", "\"modlist.bat\""}));
    EXPECT_EQ(interpreter.runs[0].batch, ModList::listingBatch("C:\\games\\Homeworld2\\"));
    EXPECT_EQ(launcher.modList().entries(), (std::vector<std::string>{"a mod.big", "morvane.big"}));
}

TEST(ModList, RefreshWithoutTheGameProgramEmptiesAndWritesNothing) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/Homeworld2/data/modlist.txt", "old.big\r\n");
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    ASSERT_TRUE(launcher.modList().loadIfExists("C:\\games\\Homeworld2\\"));
    EXPECT_EQ(launcher.modList().size(), 1u);

    launcher.refreshModList("C:\\games\\Homeworld2\\");
    EXPECT_EQ(launcher.modList().size(), 0u);
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "modlist.bat"));
}

TEST(ModList, WithoutInterpreterAnEarlierListingIsRead) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/Homeworld2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/games/Homeworld2/data/modlist.txt", "old.big");
    FakeInterpreter interpreter;
    interpreter.program.clear();
    Launcher launcher(interpreter.runner());
    launcher.refreshModList("C:\\games\\Homeworld2\\");
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_EQ(folder.read("modlist.bat"), ModList::listingBatch("C:\\games\\Homeworld2\\"));
    EXPECT_EQ(launcher.modList().entries(), std::vector<std::string>{"old.big"});
}

TEST(Launcher, FolderChangeStoresTheTextEmptiesTheListAndLoadsTheProfile) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/hw2/bin/profiles/profile1/playercfg.lua", "    shadows = 1,\n");
    folder.write("drive_c/hw2/data/modlist.txt", "morvane.big");
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    launcher.modList().loadIfExists("C:\\hw2\\");

    auto result = launcher.changeFolder("C:\\hw");
    EXPECT_EQ(result.status, FolderStatus::Failed);
    EXPECT_FALSE(result.profileLoaded);
    EXPECT_EQ(launcher.modList().size(), 0u);
    EXPECT_EQ(launcher.settings().line(SettingsRecord::GameFolder), "C:\\hw");

    result = launcher.changeFolder("C:\\hw2\\");
    EXPECT_EQ(result.status, FolderStatus::Success);
    EXPECT_TRUE(result.profileLoaded);
    EXPECT_EQ(launcher.profile().value("shadows"), true);
    EXPECT_EQ(launcher.modList().size(), 0u) << "only a refresh fills the list again";

    // A folder without a profile keeps the one loaded before.
    result = launcher.checkFolder("C:\\elsewhere\\");
    EXPECT_FALSE(result.profileLoaded);
    EXPECT_EQ(launcher.profile().value("shadows"), true);
}

TEST(Launcher, ClickedModReachesTheFileAtTheNextSave) {
    platform::test::TempFolder folder;
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    launcher.rememberMod("morvane.big");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.ini"));
    launcher.saveSettings();
    EXPECT_EQ(folder.read("settings.ini"), "\r\nmorvane.big\r\n\r\n\r\n\r\n\r\n\r\n");
}

} // namespace
} // namespace modgate
