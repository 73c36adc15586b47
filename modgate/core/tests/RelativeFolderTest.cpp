// A game folder typed relative to the launcher, through the real batch
// interpreter: every batch must act on the game's folders and nowhere else.
#include "core/GameLaunch.h"
#include "core/GamePaths.h"
#include "core/Launcher.h"
#include "core/ModList.h"
#include "core/ShaderSwitch.h"

#include "platform/tests/TempFolder.h"

#include "platform/Error.h"
#include "platform/TextFile.h"
#include "platform/interpreter/BatchInterpreter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace modgate {
namespace {

namespace fs = std::filesystem;

// Runs each batch with the interpreter in this process, as wincmd would: the
// batch's "cd" must not move the launcher, so the folder is put back after.
struct InProcessInterpreter {
    std::vector<std::string> batches;
    std::string output;

    BatchRunner runner() {
        return BatchRunner([] { return std::string("wincmd"); },
                           [this](const std::string&, const std::vector<std::string>& arguments) {
                               std::string name = arguments.at(1);
                               if (name.front() == '"')
                                   name = name.substr(1, name.size() - 2);
                               const fs::path launcher = fs::current_path();
                               batches.push_back(platform::readFile(name));
                               std::ostringstream out;
                               platform::wincmd::BatchInterpreter interpreter({&out, &out, {}});
                               const int level = interpreter.runText(batches.back());
                               output += out.str();
                               fs::current_path(launcher);
                               return level;
                           });
    }
};

TEST(AbsoluteGameFolder, RelativeFoldersAreTakenFromTheWorkingFolder) {
    platform::test::TempFolder folder;
    const fs::path drive = folder.mapDrive('c', "drive_c");
    fs::create_directories(drive / "games/hw2/tools/modgate");
    fs::current_path(drive / "games/hw2/tools/modgate");
    const std::string posix = fs::canonical(folder.path()).string();

    struct Case {
        std::string typed;
        std::string absolute;
    };
    const Case cases[] = {
        {"..\\..\\", "C:\\games\\hw2\\"},
        {"..\\..", "C:\\games\\hw2\\tools\\.."},   // the last name is completed by the fixed parts
        {".\\", "C:\\games\\hw2\\tools\\modgate\\"},
        {"", "C:\\games\\hw2\\tools\\modgate\\"},
        {"sub\\..\\..\\x\\", "C:\\games\\hw2\\tools\\x\\"},
        {"\\other\\", "C:\\other\\"},
        {"..\\..\\..\\..\\..\\..\\", "C:\\"},
        {"C:\\games\\Homeworld2\\", "C:\\games\\Homeworld2\\"},
        {"c:/games/./a/../Homeworld2/", "c:\\games\\Homeworld2\\"},
        {"D:hw2\\", "D:\\hw2\\"},
        {"/home/me/hw2/../hw2/", "/home/me/hw2/"},
        {"\\\\server\\share\\hw2\\", "\\\\server\\share\\hw2\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(absoluteGameFolder(c.typed), c.absolute) << c.typed;

    // Outside every drive the working folder is a host path.
    fs::create_directories(folder.path() / "launcher");
    fs::current_path(folder.path() / "launcher");
    EXPECT_EQ(absoluteGameFolder("..\\game\\"), posix + "/game/");
}

// The launcher sits inside the game folder and the player types "..\..\".
// The shader batch once changed into "..\..\data\" and then removed
// "..\..\data\shaders" from there: a folder two levels above the game's data.
TEST(AbsoluteGameFolder, EveryBatchActsOnTheGameAndNothingAboveIt) {
    platform::test::TempFolder folder;
    const fs::path drive = folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/hw2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/games/hw2/data/Morvane.big", "m");
    folder.write("drive_c/games/hw2/data/shaders/fp_arb/badge.fp", "old");
    folder.write("drive_c/games/hw2/tools/modgate/shaders/perpixel/shaders/vp_arb/asteroid0.vp", "pp");
    // What lies where the relative path leads once a batch has changed folder.
    folder.write("drive_c/data/shaders/precious.txt", "keep");
    folder.write("drive_c/games/data/shaders/precious.txt", "keep");
    fs::current_path(drive / "games/hw2/tools/modgate");

    InProcessInterpreter interpreter;
    const std::string typed = "..\\..\\";
    Launcher launcher(interpreter.runner());
    EXPECT_EQ(Launcher::folderStatus(typed), FolderStatus::Success);

    launcher.refreshModList(typed);
    EXPECT_EQ(launcher.modList().entries(), std::vector<std::string>{"morvane.big"});
    EXPECT_EQ(interpreter.batches.back(), "cd /d C:\\games\\hw2\\data\r\ndir *.big /l /o n /b >modlist.txt");

    const auto report = switchShaders(interpreter.runner(), typed, ShaderSet::PerPixel, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->text, "PerPixel shader load succes.") << interpreter.output << report->reason;
    EXPECT_EQ(interpreter.batches.back(),
              "cd /d C:\\games\\hw2\\data\\\r\n"
              "rmdir \"C:\\games\\hw2\\data\\shaders\" /s /q\r\n"
              "xcopy \"C:\\games\\hw2\\tools\\modgate\\shaders\\perpixel\\shaders\" \"C:\\games\\hw2\\data\\shaders\\\" "
              "/e\r\n");
    EXPECT_EQ(folder.read("drive_c/data/shaders/precious.txt"), "keep");
    EXPECT_EQ(folder.read("drive_c/games/data/shaders/precious.txt"), "keep");
    EXPECT_FALSE(fs::exists(drive / "games/hw2/data/shaders/fp_arb"));

    launchByDoubleClick(interpreter.runner(), typed, "morvane.big", LaunchOptions{false, false, false, {}, {}, {}});
    EXPECT_EQ(interpreter.batches.back(), "cd /d C:\\games\\hw2\\bin\\release\\\r\nstart Homeworld2.exe -mod morvane.big");
    EXPECT_TRUE(launchByRunButton(interpreter.runner(), typed, "morvane.big", LaunchOptions{}));
    EXPECT_EQ(interpreter.batches.back().substr(0, interpreter.batches.back().find('\r')),
              "cd /d C:\\games\\hw2\\bin\\release\\");
}

// Windows drops the dot that ends a folder's name: "Homeworld2.\" is the game's folder for the check and
// for every batch's "cd /d".
TEST(AbsoluteGameFolder, AFolderTypedWithATrailingDotIsTheFolderWithoutIt) {
    platform::test::TempFolder folder;
    folder.mapDrive('c', "drive_c");
    folder.write("drive_c/games/Homeworld2/bin/release/Homeworld2.exe", "");
    folder.write("drive_c/games/Homeworld2/data/Morvane.big", "m");
    const std::string typed = "C:\\games\\Homeworld2.\\";
    EXPECT_EQ(Launcher::folderStatus(typed), FolderStatus::Success);
    InProcessInterpreter interpreter;
    Launcher launcher(interpreter.runner());
    launcher.refreshModList(typed);
    EXPECT_EQ(launcher.modList().entries(), std::vector<std::string>{"morvane.big"}) << interpreter.output;
    EXPECT_EQ(interpreter.batches.back(), "cd /d C:\\games\\Homeworld2.\\data\r\ndir *.big /l /o n /b >modlist.txt");
}

} // namespace
} // namespace modgate
