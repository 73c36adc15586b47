/*
 * Follows the mod list from the batch that writes modlist.txt to the entries read back from it,
 * then checks the folder status, profile and settings kept by Launcher. A refresh needs the game
 * program, writes the batch, runs it if there is an interpreter, and then reads the listing from
 * the data folder. FakeInterpreter does not execute the batch, so its effect writes the listing
 * where a test needs a new one.
 */
#include "core/Launcher.h"
#include "core/ModList.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/TempFolder.h"

#include "platform/Error.h"

#include <gtest/gtest.h>

namespace modgate {
namespace {

using test::FakeInterpreter;

TEST(ModList, ListingBatchBytes) {
    // /b leaves bare names, /l puts them in lower case and /o n sorts them by name, so the file
    // can be read as one name a line. Only the folder with a blank is quoted.
    EXPECT_EQ(ModList::listingBatch("C:\\games\\Homeworld2\\"),
              "cd /d C:\\games\\Homeworld2\\data\r\ndir *.big /l /o n /b >modlist.txt");
    EXPECT_EQ(ModList::listingBatch("C:\\Program Files\\Homeworld2\\"),
              "cd /d \"C:\\Program Files\\Homeworld2\\data\"\r\ndir *.big /l /o n /b >modlist.txt");
}

TEST(ModList, RefreshRunsTheListingAndReadsWhatItWrote) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    // Without this file the refresh would stop before it writes the batch.
    folder.write("drive_c/games/Homeworld2/bin/release/Homeworld2.exe", "");
    FakeInterpreter interpreter;
    // Runs inside the interpreter call, so the listing is on disk before the refresh goes on to
    // read it.
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write("drive_c/games/Homeworld2/data/modlist.txt", "a mod.big\r\nmorvane.big\r\n");
    };
    // The runner keeps a pointer to interpreter, which therefore has to outlive the launcher.
    Launcher launcher(interpreter.runner());
    launcher.refreshModList("C:\\games\\Homeworld2\\");

    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_EQ(interpreter.runs[0].program, interpreter.program);
    EXPECT_EQ(interpreter.runs[0].arguments, (std::vector<std::string>{"/c", "\"modlist.bat\""}));
    EXPECT_EQ(interpreter.runs[0].batch, ModList::listingBatch("C:\\games\\Homeworld2\\"));
    EXPECT_EQ(launcher.modList().entries(), (std::vector<std::string>{"a mod.big", "morvane.big"}));
}

// "a\nb.big" is listed on two lines; it is one archive the game cannot be given.
TEST(ModList, ANameWithALineBreakIsOneEntryThatCannotBeLaunched) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    // Real files stand beside the listing, which by its text alone could also mean two names, "a"
    // and "b.big". Morvane.big is in mixed case here but in lower case in the listing, and still
    // has to count as usable.
    for (const char* name : {"a\nb.big", "a\rb.big", "Morvane.big"})
        folder.write(std::string("drive_c/hw2/data/") + name, "");
    // As the listing writes them: each name's bytes, sorted, joined by CR LF.
    folder.write("drive_c/hw2/data/modlist.txt", "a\nb.big\r\na\rb.big\r\nmorvane.big\r\n");
    ModList list;
    ASSERT_TRUE(list.loadIfExists("C:\\hw2\\"));
    ASSERT_EQ(list.entries(), (std::vector<std::string>{"a\nb.big", "a\rb.big", "morvane.big"}));
    // The name comes back for a row that cannot be launched, and nullopt for one that can.
    EXPECT_EQ(list.unusableName(0), "a\nb.big");
    EXPECT_EQ(list.unusableName(1), "a\rb.big");
    EXPECT_EQ(list.unusableName(2), std::nullopt);
}

TEST(ModList, RefreshWithoutTheGameProgramEmptiesAndWritesNothing) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/Homeworld2/data/modlist.txt", "old.big\r\n");
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    // Fills the list first, so that the refresh has an entry to remove.
    ASSERT_TRUE(launcher.modList().loadIfExists("C:\\games\\Homeworld2\\"));
    EXPECT_EQ(launcher.modList().size(), 1u);

    // modlist.txt is still there, yet it must not be read: without the program the list ends
    // empty.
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
    // An empty program path stands for a host without an interpreter. The batch is still written,
    // but the listing that is read is the one from before.
    interpreter.program.clear();
    Launcher launcher(interpreter.runner());
    launcher.refreshModList("C:\\games\\Homeworld2\\");
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_EQ(folder.read("modlist.bat"), ModList::listingBatch("C:\\games\\Homeworld2\\"));
    // The listing has no line break at its end, and its last name still counts.
    EXPECT_EQ(launcher.modList().entries(), std::vector<std::string>{"old.big"});
}

TEST(ModList, RefreshRefusesAFolderNoBatchCanName) {
    platform::test::TempFolder folder;
    folder.write("q\"x/bin/release/Homeworld2.exe", "");
    folder.write("q\"x/data/a.big", "");
    // This is the folder's name with the quote left out. If the quote were just dropped from the
    // batch or the path, other.big would show up; the list must stay empty.
    folder.write("qx/data/modlist.txt", "other.big");
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    const std::string gameFolder = folder.path().string() + "/q\"x/";
    // The refusal comes as an exception, before the batch is written.
    EXPECT_THROW(launcher.refreshModList(gameFolder), platform::Error);
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "modlist.bat"));
    EXPECT_EQ(launcher.modList().size(), 0u);
}

TEST(Launcher, FolderStatusAndProfile) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/hw2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/hw2/bin/profiles/profile1/playercfg.lua", "    shadows = 1,\n");
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    // Only part of the real folder name, as while it is being typed; it must not pass for hw2.
    EXPECT_EQ(Launcher::folderStatus("C:\\hw"), FolderStatus::Failed);
    EXPECT_FALSE(launcher.loadProfile("C:\\hw"));
    EXPECT_EQ(Launcher::folderStatus("C:\\hw2\\"), FolderStatus::Success);
    EXPECT_TRUE(launcher.loadProfile("C:\\hw2\\"));
    // The profile holds the number 1, which reads as true.
    EXPECT_EQ(launcher.profile().value("shadows"), true);
    // A folder without a profile keeps the one loaded before.
    EXPECT_FALSE(launcher.loadProfile("C:\\elsewhere\\"));
    EXPECT_EQ(launcher.profile().value("shadows"), true);
}

TEST(Launcher, ClickedModReachesTheFileAtTheNextSave) {
    platform::test::TempFolder folder;
    FakeInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    // Changes only what is held in memory; the file does not exist until saveSettings.
    launcher.rememberMod("morvane.big");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "settings.ini"));
    launcher.saveSettings();
    // The mod is the second of seven lines. Empty values keep their line, since a value is known
    // by its position and a line left out would shift those after it.
    EXPECT_EQ(folder.read("settings.ini"), "\r\nmorvane.big\r\n\r\n\r\n\r\n\r\n\r\n");
}

} // namespace
} // namespace modgate
