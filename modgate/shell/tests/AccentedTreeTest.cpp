// One accented game tree, named in Windows-1252 as the programs keep it and
// in UTF-8 on the host: the launcher's checks, each of its batches through
// the real interpreter, the game it starts and the map generator's export
// all reach the same folders.
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include "document/DerivedValues.h"
#include "document/Export.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"
#include "shell/tests/LauncherTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QRadioButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(AccentedTree, ChecksBatchesGameAndExportAllReachTheSameFolders) {
    modgate::test::useOwnInterpreterWithoutDesktop();
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    const std::string game = "drive_c/Jeux/Café Ünï/";
    const fs::path program = modgate::test::installStandInGame(folder, game);
    folder.write(game + "data/Æther.BIG", "");
    folder.write(game + "data/morvane.big", "");
    folder.write(game + "data/shaders/fp_arb/badge.fp", "old");
    fs::create_directories(folder.path() / game / "data/leveldata/multiplayer/morvanelevels");
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "per pixel");

    platform::test::RecordingReporter reporter;
    TForm1 form(modgate::systemBatchRunner(), &reporter);
    // Typed with other letter case, as Windows allows.
    form.Edit_exe->setText(QString::fromUtf8("C:\\jeux\\CAFÉ üNÏ\\"));
    form.Label7Click();
    EXPECT_EQ(form.Label6->text(), "Folder load sucess..");

    form.Label5Click();
    EXPECT_EQ(form.launcher().modList().entries(), (std::vector<std::string>{"\xE6ther.big", "morvane.big"}));
    EXPECT_EQ(form.List_mod->model()->index(0, 0).data().toString(), QString::fromUtf8("æther.big"));

    QTest::mouseClick(form.form3()->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(form.form3()->Label1->text(), "PerPixel shader load succes.");
    EXPECT_EQ(folder.read(game + "data/shaders/vp_arb/asteroid0.vp"), "per pixel");
    EXPECT_FALSE(fs::exists(folder.path() / game / "data/shaders/fp_arb"));
    // No second tree beside the game's.
    std::vector<std::string> jeux;
    for (const auto& entry : fs::directory_iterator(folder.path() / "drive_c/Jeux"))
        jeux.push_back(entry.path().filename().string());
    EXPECT_EQ(jeux, std::vector<std::string>{"Café Ünï"});

    modgate::test::doubleClickRow(form, 0);
    EXPECT_EQ(modgate::test::waitForLaunch(folder, program.parent_path()),
              "folder: " + program.parent_path().string() + "\nargument: -mod\nargument: æther.big\n"
              "argument: -nomovies\nargument: -hardwarecursor\n");
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front();

    // The map generator keeps the same folder in its own text.
    mapwright::DerivedValues derived;
    derived.gameFolderPath = "C:\\Jeux\\caf\xE9 \xFCn\xEF\\";
    derived.levelFileName = "\xC9t\xE9";
    mapwright::exportLevel(derived, "levelDesc = \"x\"");
    EXPECT_EQ(folder.read(game + "data/leveldata/multiplayer/morvanelevels/Été.level"), "levelDesc = \"x\"\r\n");
}

} // namespace
