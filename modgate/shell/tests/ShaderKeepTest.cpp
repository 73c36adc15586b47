// The shader switch through the real command interpreter: the player's own
// shaders survive two switches and come back byte for byte. Batches really
// remove and copy here, so the test runs confined.
#include "shell/TForm1.h"
#include "shell/TForm3.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"
#include "shell/tests/LauncherTesting.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;

// Every file below folder, by its relative name, with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().lexically_relative(folder).string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

TEST(ShaderKeep, TwoSwitchesAndARestoreBringBackEveryByte) {
    modgate::test::useOwnInterpreterWithoutDesktop();
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    const std::string game = "drive_c/games/Homeworld2/";
    modgate::test::installStandInGame(folder, game);
    // The game's own shaders: forty files in nested folders, binary bytes among them.
    for (int i = 0; i < 40; ++i) {
        std::string bytes(64 + i * 37, '\0');
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<char>((b * 31 + static_cast<std::size_t>(i)) % 256);
        folder.write(game + "data/shaders/" + (i % 2 ? "fp_arb/" : "vp_arb/deep/") + "own" + std::to_string(i) + ".fp",
                     bytes);
    }
    folder.write(game + "data/shaders/fp_arb/badge.fp", "the game's badge\r\n");
    const fs::path shaders = folder.path() / game / "data/shaders";
    const auto before = filesBelow(shaders);
    folder.write("shaders/perpixel/shaders/vp_arb/asteroid0.vp", "per pixel");
    folder.write("shaders/hw2normal/shaders/fp_arb/badge.fp", "normal");

    platform::test::RecordingReporter reporter;
    TForm1 form(modgate::systemBatchRunner(), &reporter);
    TForm3* panel = form.form3();
    panel->show();
    EXPECT_FALSE(panel->ButtonRestore->isEnabled());

    QTest::mouseClick(panel->RadioButtonPerPixel, Qt::LeftButton);
    EXPECT_EQ(panel->Label1->text(), "PerPixel shader load succes.");
    EXPECT_EQ(filesBelow(shaders), (std::map<std::string, std::string>{{"vp_arb/asteroid0.vp", "per pixel"}}));
    QTest::mouseClick(panel->RadioButtonNormal, Qt::LeftButton);
    EXPECT_EQ(panel->Label1->text(), "hw2 normal shader load succes.");
    EXPECT_EQ(filesBelow(shaders), (std::map<std::string, std::string>{{"fp_arb/badge.fp", "normal"}}));
    ASSERT_EQ(reporter.questions.size(), 2u);
    EXPECT_NE(reporter.questions[0].find("replaces C:\\games\\Homeworld2\\data\\shaders (41 files)"), std::string::npos)
        << reporter.questions[0];

    ASSERT_TRUE(panel->ButtonRestore->isEnabled());
    QTest::mouseClick(panel->ButtonRestore, Qt::LeftButton);
    EXPECT_EQ(panel->Label1->text(), "shaders from before restored");
    EXPECT_EQ(filesBelow(shaders), before);
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front();
    // The sets beside the launcher are as they were.
    EXPECT_EQ(folder.read("shaders/perpixel/shaders/vp_arb/asteroid0.vp"), "per pixel");
    EXPECT_EQ(folder.read("shaders/hw2normal/shaders/fp_arb/badge.fp"), "normal");
}

} // namespace
