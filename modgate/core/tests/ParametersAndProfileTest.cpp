#include "core/ExtraParameters.h"
#include "core/PlayerProfile.h"

#include "platform/Error.h"
#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace modgate {
namespace {

// Entry n belongs to line n of the description file, so a blank line has to stay an entry:
// dropping it would move the later descriptions to the wrong parameters.
TEST(ExtraParameters, EntriesAndDescriptionsMatchByPosition) {
    platform::test::TempFolder folder;
    ExtraParameters parameters;
    parameters.load();
    EXPECT_TRUE(parameters.entries().empty());
    EXPECT_EQ(parameters.description(0), "");

    // The blank line in the middle counts and the break at the end does not, which gives three
    // entries, not two or four.
    folder.write("param.ini", "-windowed\r\n\r\n-luatrace\r\n");
    folder.write("paraminfo.ini", "Runs in a window\nEmpty entry");
    parameters.load();
    EXPECT_EQ(parameters.entries(), (std::vector<std::string>{"-windowed", "", "-luatrace"}));
    EXPECT_EQ(parameters.description(0), "Runs in a window");
    EXPECT_EQ(parameters.description(1), "Empty entry");
    // There are two descriptions for three entries; an index past the last description gives an
    // empty text instead of failing.
    EXPECT_EQ(parameters.description(2), "");

    // A load starts afresh: with the file gone, the entries of the previous load must not linger.
    std::filesystem::remove(folder.path() / "param.ini");
    parameters.load();
    EXPECT_TRUE(parameters.entries().empty());
}

class Profile : public ::testing::Test {
protected:
    // The mapping has to exist before a test passes "C:\\hw2\\" to the profile; the helpers below
    // write to the same place by its host path.
    Profile() { folder.mapDrive('c', "drive_c"); }
    void writeProfile(const std::string& text) {
        folder.write("drive_c/hw2/bin/profiles/profile1/playercfg.lua", text);
    }
    std::string profileFile() { return folder.read("drive_c/hw2/bin/profiles/profile1/playercfg.lua"); }
    platform::test::TempFolder folder;
    PlayerProfile profile;
    const std::string game = "C:\\hw2\\";
};

TEST_F(Profile, ReaderRules) {
    // A line counts when it has exactly four blanks, the name in either case, one blank and "=".
    // The value must then be 1 or 0, with blanks allowed around it.
    writeProfile("playercfg = {\n"
                 "    weaponFX = 1,\n"
                 "    DAMAGEFX = 1,\n"
                 "distanceFog = 1,\n"
                 "    shadows = 1 ,\n"
                 "    hyperspaceQuality =  1,\n"
                 "    goblins=1,\n"
                 "    autoLOD = 0,\n"
                 "    enableSelectionSpeech = 2,\n"
                 "    enableBattleChatter = ,\n"
                 "    anisotropicFiltering = 1,\n"
                 "    weaponFX = 0,\n"
                 "     enableVsync = 1,\n"
                 "    enablePan  = 1,\n"
                 "    -- enableNLIPS = 1 is a comment without the key\n"
                 "}\n");
    ASSERT_TRUE(profile.loadIfExists(game));
    // Results stand in a fixed order of settings, one place for each, so a setting without a
    // usable line still takes up a place.
    const std::vector<std::optional<bool>> expected{
        true,          // weaponFX: the first line wins
        true,          // upper-case key
        std::nullopt,  // not indented
        true,          // blank before the comma
        true,          // two blanks after "="
        std::nullopt,  // no blank before "="
        false,         // autoLOD
        std::nullopt,  // a value other than 1 or 0
        std::nullopt,  // empty value
        true,          // anisotropicFiltering under its own name
        std::nullopt,  // five blanks of indentation
        std::nullopt,  // two blanks before "="
        std::nullopt,  // no line
    };
    // An unreadable setting is nullopt, not false: a caller can tell "switched off" from "not
    // known".
    EXPECT_EQ(profile.read(game), expected);
}

// Without a profile the result is an empty list, not a list of nullopt, and a write reports NoFile
// rather than creating the file.
TEST_F(Profile, NoProfileFileReadsNothing) {
    EXPECT_FALSE(profile.loadIfExists(game));
    EXPECT_TRUE(profile.read(game).empty());
    EXPECT_EQ(profile.write(game, "shadows", true), PlayerProfile::WriteResult::NoFile);
}

TEST_F(Profile, WriterReplacesOnlyTheSettingsLineAndWritesCrLf) {
    // The line of four blanks has to survive the write unchanged, although it is indented like a
    // setting.
    writeProfile("playercfg = {\n    enableVsync = 0,\n    shadows = 1,\n    \n}\n");
    ASSERT_TRUE(profile.loadIfExists(game));
    EXPECT_EQ(profile.write(game, "enableVsync", true), PlayerProfile::WriteResult::Written);
    EXPECT_EQ(profileFile(), "playercfg = {\r\n    enableVsync = 1,\r\n    shadows = 1,\r\n    \r\n}\r\n");
    // The name is matched without regard to case, but the new line takes the caller's spelling, so
    // enableVsync becomes ENABLEVSYNC in the file.
    EXPECT_EQ(profile.write(game, "ENABLEVSYNC", false), PlayerProfile::WriteResult::Written);
    EXPECT_EQ(profile.lines()[1], "    ENABLEVSYNC = 0,");

    // The writer is laxer than the reader about the old value: 2 would read as nullopt, yet the
    // line is replaced. The last line had no break and gets none.
    writeProfile("a = {\r\n    SHADOWS = 2,\r\n}");
    ASSERT_TRUE(profile.loadIfExists(game));
    EXPECT_EQ(profile.write(game, "shadows", false), PlayerProfile::WriteResult::Written);
    EXPECT_EQ(profileFile(), "a = {\r\n    shadows = 0,\r\n}");
}

TEST_F(Profile, WriterKeepsWhatTheFileHoldsNow) {
    // The profile in memory is another folder's: a folder without a profile
    // keeps it, and this folder's file appeared later.
    folder.write("drive_c/old/bin/profiles/profile1/playercfg.lua", "old = {\n    shadows = 0,\n}\n");
    ASSERT_TRUE(profile.loadIfExists("C:\\old\\"));
    writeProfile("playercfg = {\n    playerName = \"Commander\",\n    shadows = 0,\n}\n");
    // The write starts from the file on disk, so playerName, which the loaded profile does not
    // contain, is kept and "old = {" does not leak in.
    EXPECT_EQ(profile.write(game, "shadows", true), PlayerProfile::WriteResult::Written);
    EXPECT_EQ(profileFile(), "playercfg = {\r\n    playerName = \"Commander\",\r\n    shadows = 1,\r\n}\r\n");

    // The game rewrote its profile since it was read.
    writeProfile("playercfg = {\n    playerName = \"Renamed\",\n    shadows = 1,\n}\n");
    EXPECT_EQ(profile.write(game, "shadows", false), PlayerProfile::WriteResult::Written);
    EXPECT_EQ(profileFile(), "playercfg = {\r\n    playerName = \"Renamed\",\r\n    shadows = 0,\r\n}\r\n");
}

TEST_F(Profile, SettingWithoutALineLeavesTheFileAlone) {
    const std::string text = "playercfg = {\n    shadows = 1,\n}\n";
    writeProfile(text);
    ASSERT_TRUE(profile.loadIfExists(game));
    EXPECT_EQ(profile.write(game, "enableNLIPS", true), PlayerProfile::WriteResult::NoLine);
    // Even the line breaks stay as LF, which shows that the file was not rewritten with the same
    // content.
    EXPECT_EQ(profileFile(), text);
    EXPECT_EQ(profile.lines().size(), 3u);
}

TEST_F(Profile, ReadOnlyProfileKeepsTheNewLineInMemory) {
    writeProfile("    goblins = 0,\n");
    ASSERT_TRUE(profile.loadIfExists(game));
    std::filesystem::permissions(folder.path() / "drive_c/hw2/bin/profiles/profile1/playercfg.lua",
                                 std::filesystem::perms::owner_read);
    // The line in memory is changed before the file is written, so the failure leaves the two
    // apart: 1 in memory, 0 on disk.
    EXPECT_THROW(profile.write(game, "goblins", true), platform::Error);
    EXPECT_EQ(profile.lines()[0], "    goblins = 1,");
    EXPECT_EQ(profileFile(), "    goblins = 0,\n");
}

} // namespace
} // namespace modgate
