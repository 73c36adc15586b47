// The built wincmd program, found and started the way the launcher does it.
#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

#include "ProcessTesting.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::test::ScopedEnvironment;
using platform::test::TempFolder;

namespace {

TEST(WincmdProgram, RunsTheLaunchersBatchesEndToEnd) {
    TempFolder temp;
    ScopedEnvironment comspec("COMSPEC", std::nullopt);
    ScopedEnvironment path("PATH", (temp.path() / "no-cmd-here").string());
    temp.mapDrive('c', "drive_c");
    temp.write("drive_c/games/Homeworld 2/data/Zeta.big", "z");
    temp.write("drive_c/games/Homeworld 2/data/alpha.BIG", "a");
    temp.write("launcher/modlist.bat", "cd /d \"C:\\games\\Homeworld 2\\data\"\r\ndir *.big /l /o n /b >modlist.txt");
    temp.write("launcher/shaders.bat", "chdir >folder.txt\r\npause\r\nno-such-command\r\n");
    fs::current_path(temp.path() / "launcher");

    const std::string interpreter = platform::findCommandInterpreter();
    ASSERT_EQ(fs::path(interpreter).filename(), "wincmd");
    EXPECT_EQ(platform::runAndWait(interpreter, {"/c", "\"modlist.bat\""}), 0);
    EXPECT_EQ(temp.read("drive_c/games/Homeworld 2/data/modlist.txt"), "alpha.big\r\nzeta.big\r\n");
    // The interpreter's "cd" did not move the caller.
    EXPECT_EQ(fs::current_path(), temp.path() / "launcher");

    // Bare name; "pause" goes on without a terminal; the failing last command sets the exit code.
    EXPECT_EQ(platform::runAndWait(interpreter, {"/c", "shaders.bat"}), 1);
    EXPECT_EQ(temp.read("launcher/folder.txt"), (temp.path() / "launcher").string() + "\r\n");
}

} // namespace
