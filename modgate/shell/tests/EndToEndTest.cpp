// The launcher through the real command interpreter and a stand-in game.
#include "core/ModList.h"
#include "core/ShaderSwitch.h"
#include "shell/SkinLabel.h"
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"
#include "shell/tests/LauncherTesting.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Drives the launcher's form with mouse clicks and judges it by what ends up on disk, in the
// launched game's record of its folder and arguments, and in the reporter. A test installs a game
// under the mapped drive C:, opens a form on the system batch runner, sets fields and clicks.
// Launches are checked through waitForLaunch, which needs the release folder that installGame
// returned, while refusals are checked by a message and by files that must not exist. The game has
// to be installed before the form acts on its folder.
class EndToEnd : public ::testing::Test {
protected:
    EndToEnd() {
        modgate::test::useOwnInterpreterWithoutDesktop();
        folder.mapDrive('c', "drive_c");
    }

    fs::path installGame(const std::string& relative) {
        return modgate::test::installStandInGame(folder, relative).parent_path();
    }

    std::string waitForLaunch(const fs::path& release) { return modgate::test::waitForLaunch(folder, release); }

    // Assigning over an earlier form destroys it only once the new one is built, and any reference
    // from a previous call then dangles. Take a new one after each open(), as the loop over mod
    // names does.
    TForm1& open() {
        form = std::make_unique<TForm1>(modgate::systemBatchRunner(), &reporter);
        return *form;
    }

    void doubleClickRow(int row) { modgate::test::doubleClickRow(*form, row); }

    platform::test::TempFolder folder;
    platform::test::RecordingReporter reporter;
    // Declared last so that it is destroyed first: the form holds a pointer to the reporter above.
    std::unique_ptr<TForm1> form;
};

TEST_F(EndToEnd, RefreshListsTheArchivesInLowerCaseSorted) {
    installGame("drive_c/games/Homeworld2/");
    // Four files, three results: readme.txt is left out by its extension, and Morvane.BIG comes
    // back as morvane.big.
    for (const char* name : {"Morvane.BIG", "a Mod.big", "HW2Patch.Big", "readme.txt"})
        folder.write(std::string("drive_c/games/Homeworld2/data/") + name, "");
    TForm1& f = open();
    QTest::mouseClick(f.Label5, Qt::LeftButton);
    const auto& entries = f.launcher().modList().entries();
    EXPECT_EQ(entries, (std::vector<std::string>{"a mod.big", "hw2patch.big", "morvane.big"}));
    EXPECT_EQ(f.List_mod->model()->rowCount(), 3);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(EndToEnd, DoubleClickStartsTheGameWithTheExactArguments) {
    const fs::path release = installGame("drive_c/games/Homeworld2/");
    folder.write("drive_c/games/Homeworld2/data/Morvane.big", "");
    // Two switches give two rows in Box_param. Only row 1, -luatrace, is ticked below, so
    // -windowed must be missing from the arguments.
    folder.write("param.ini", "-windowed\r\n-luatrace\r\n");
    TForm1& f = open();
    f.show();
    QTest::mouseClick(f.Label5, Qt::LeftButton);
    f.Edit_X->setText("1024");
    f.Edit_Y->setText("768");
    f.Box_param->item(1)->setCheckState(Qt::Checked);
    doubleClickRow(0);
    EXPECT_EQ(waitForLaunch(release), "folder: " + release.string() +
                                          "\nargument: -mod\nargument: morvane.big\nargument: -nomovies\n"
                                          "argument: -hardwarecursor\nargument: -w\nargument: 1024\n"
                                          "argument: -h\nargument: 768\nargument: -luatrace\n");
    EXPECT_TRUE(f.minimisedToTray());
    // Passes for a hidden window as well as for a minimised one; only a window open on the desktop
    // fails.
    EXPECT_FALSE(f.isVisible() && !f.isMinimized());
    EXPECT_EQ(f.launcher().settings().line(1), "morvane.big");
}

TEST_F(EndToEnd, OddNamesAndFoldersRunExactlyTheIntendedCommand) {
    const std::string odd = "drive_c/Games & Co (x86)/100% HW2 ^x/";
    const fs::path release = installGame(odd);
    const std::string gameFolder = "C:\\Games & Co (x86)\\100% HW2 ^x\\";
    // The names hold text that the command interpreter or the argument rules treat specially: &
    // splits commands, %PATH% expands, and a final backslash can escape the closing quote. Each
    // name must still arrive as one argument, unchanged.
    for (const char* mod : {"a&b.big", "50%.big", "%PATH%.big", "x&echo pwned>pwned.txt.big", "two words.big",
                            "ends in a backslash\\", "tab\there.big"}) {
        SCOPED_TRACE(mod);
        // The record of the previous mod has to go, or waitForLaunch could read it as this one's.
        fs::remove(release / "launched.txt");
        TForm1& f = open();
        f.Edit_exe->setText(QString::fromUtf8(gameFolder.c_str()));
        // With both boxes off and the size fields untouched, -mod and the name are the only
        // arguments expected.
        f.Box_nomovies->setChecked(false);
        f.Box_hardwarecursor->setChecked(false);
        f.Label_last->setText(mod);
        QTest::mouseClick(f.Label4, Qt::LeftButton);
        EXPECT_EQ(waitForLaunch(release),
                  "folder: " + release.string() + "\nargument: -mod\nargument: " + std::string(mod) + "\n");
    }
    EXPECT_TRUE(reporter.messages.empty());

    // A double quote would end the quoting: refused, named, and nothing runs.
    fs::remove(release / "launched.txt");
    TForm1& f = open();
    f.Edit_exe->setText(QString::fromUtf8(gameFolder.c_str()));
    f.Label_last->setText("q\"&echo pwned>pwned.txt&\".big");
    QTest::mouseClick(f.Label4, Qt::LeftButton);
    EXPECT_EQ(reporter.messages, std::vector<std::string>{"Cannot use the mod name q\"&echo pwned>pwned.txt&\".big in a "
                                                          "batch file: it holds a double quote."});
    EXPECT_FALSE(f.minimisedToTray());
    EXPECT_FALSE(fs::exists(release / "launched.txt"));
    // A relative redirection writes to the batch's current folder, so both the launcher's folder
    // and the game's are searched.
    EXPECT_FALSE(fs::exists(folder.path() / "pwned.txt"));
    EXPECT_FALSE(fs::exists(release / "pwned.txt"));
}

TEST_F(EndToEnd, RefreshInAFolderWithOddCharacters) {
    installGame("drive_c/Games & Co (x86)/100% HW2/");
    folder.write("drive_c/Games & Co (x86)/100% HW2/data/Odd&Name.BIG", "");
    TForm1& f = open();
    f.Edit_exe->setText("C:\\Games & Co (x86)\\100% HW2\\");
    QTest::mouseClick(f.Label5, Qt::LeftButton);
    EXPECT_EQ(f.launcher().modList().entries(), std::vector<std::string>{"odd&name.big"});
    EXPECT_TRUE(fs::exists(folder.path() / "modgate.log"));
}

class ShaderEndToEnd : public EndToEnd {
protected:
    // The contents tell a replacement from a merge. badge.fp is in the game and in the normal set
    // but not in the per-pixel one, and old_only.txt is in neither set, so a plain copy over the
    // old folder would leave them behind.
    ShaderEndToEnd() {
        installGame("drive_c/games/Homeworld2/");
        folder.write("drive_c/games/Homeworld2/data/shaders/fp_arb/badge.fp", "old normal");
        folder.write("drive_c/games/Homeworld2/data/shaders/old_only.txt", "old");
        folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "per pixel");
        folder.write("shaders/perpixel/shaders/fp_arb/ship0.fp", "per pixel");
        folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "normal");
    }
    const std::string shaders = "drive_c/games/Homeworld2/data/shaders/";
};

TEST_F(ShaderEndToEnd, SwitchReplacesTheGamesShaderFolder) {
    TForm1& f = open();
    TForm3* panel = f.form3();
    panel->show();
    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(panel->Label1->text(), "PerPixel shader load succes.");
    EXPECT_EQ(folder.read(shaders + "vp_arb/asteroid0.vp"), "per pixel");
    EXPECT_EQ(folder.read(shaders + "fp_arb/ship0.fp"), "per pixel");
    EXPECT_FALSE(fs::exists(folder.path() / shaders / "old_only.txt"));
    EXPECT_FALSE(fs::exists(folder.path() / shaders / "fp_arb/badge.fp"));

    // Going back must also clear what the first switch brought: vp_arb is only in the per-pixel
    // set, so it has to vanish.
    QTest::mouseClick(panel->RadioButtonNormal, Qt::LeftButton);
    EXPECT_EQ(panel->Label1->text(), "hw2 normal shader load succes.");
    EXPECT_EQ(folder.read(shaders + "fp_arb/badge.fp"), "normal");
    EXPECT_FALSE(fs::exists(folder.path() / shaders / "vp_arb"));
    // Both sets beside the launcher are as shipped.
    EXPECT_EQ(folder.read("shaders/perpixel/shaders/vp_arb/asteroid0.vp"), "per pixel");
    EXPECT_EQ(folder.read("shaders/hw2normal/shaders/fp_arb/badge.fp"), "normal");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(ShaderEndToEnd, RefusalsLeaveEveryFolderAlone) {
    // Set missing beside the launcher: not offered, nothing written or run.
    fs::remove_all(folder.path() / "shaders/perpixel");
    TForm1& f = open();
    QTest::mouseClick(f.form3()->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_FALSE(f.form3()->RadioButtonPerPixel->isEnabled());
    EXPECT_EQ(f.form3()->Label1->text(), "waiting for chosing a shader");
    EXPECT_EQ(folder.read(shaders + "old_only.txt"), "old");
    EXPECT_FALSE(fs::exists(folder.path() / "shaders.bat"));

    // No data folder: the change of folder would fail and the removal would
    // land in the launcher's own folder, beside its shader sets.
    fs::rename(folder.path() / "drive_c/games/Homeworld2/data", folder.path() / "drive_c/games/Homeworld2/old");
    QTest::mouseClick(f.form3()->RadioButtonNormal, Qt::LeftButton);
    EXPECT_EQ(f.form3()->Label1->text(), "something is wrong");
    EXPECT_EQ(folder.read("drive_c/games/Homeworld2/old/shaders/old_only.txt"), "old");
    EXPECT_EQ(folder.read("shaders/hw2normal/shaders/fp_arb/badge.fp"), "normal");
    // The last batch written only asks for the current folder. No batch with the removal was
    // written over it, so the refusal came before any deletion.
    EXPECT_EQ(folder.read("shaders.bat"), "chdir >folder.txt\r\n");
}

} // namespace
