// The built wincmd program, found and started the way the launcher does it.
#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

#include "ProcessTesting.h"
#include "TempFolder.h"

#include <cstdio>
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

namespace {

TEST(WincmdProgram, HelpAndVersionEndWell) {
    const std::string interpreter =
        (fs::read_symlink("/proc/self/exe").parent_path() / "wincmd").string();
    for (const char* option : {"--help", "--version"}) {
        FILE* pipe = ::popen(("'" + interpreter + "' " + option).c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        EXPECT_EQ(::pclose(pipe), 0) << option;
        EXPECT_EQ(output.rfind(std::string(option) == "--help" ? "Usage: wincmd /c" : "wincmd ", 0), 0u) << output;
    }
}

} // namespace
