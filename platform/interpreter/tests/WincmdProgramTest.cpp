// The built wincmd program, found and started the way the launcher does it.
#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

#include "platform/tests/ProcessTesting.h"
#include "platform/tests/TempFolder.h"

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

// Hostile batches run in the built program inside bubblewrap, as ./dev fuzz
// runs its targets: only the test's folder is writable, so a batch that climbs
// out of its drive does no harm beyond it, and the test sees what it did there.
int runConfined(const fs::path& root, const fs::path& home, const fs::path& prefix, const fs::path& startIn,
                const fs::path& batch, const fs::path& output) {
    const std::string bwrap = platform::findProgram("bwrap");
    if (bwrap.empty()) {
        ADD_FAILURE() << "bubblewrap is needed to run hostile batches confined (./dev setup installs it)";
        return -1;
    }
    const fs::path wincmd = platform::findCommandInterpreter();
    return platform::runAndWait(
        bwrap,
        {"--ro-bind", "/", "/", "--tmpfs", "/tmp", "--bind", root.string(), root.string(), "--ro-bind",
         wincmd.parent_path().string(), wincmd.parent_path().string(), "--dev", "/dev", "--proc", "/proc",
         "--unshare-net", "--setenv", "HOME", home.string(), "--setenv", "WINEPREFIX", prefix.string(), "--chdir",
         startIn.string(), wincmd.string(), "/c", batch.string()},
        output.string());
}

TEST(WincmdProgram, NeverClimbsOutOfADriveNorRemovesAFolderThatHoldsOne) {
    TempFolder temp;
    const fs::path& root = temp.path();
    // The drive, the prefix and the home folder side by side two levels down,
    // as under /tmp on the machine where "cd .." at C:\ once climbed out.
    temp.write("a/outside.txt", "o");
    temp.write("a/home/mine.txt", "h");
    temp.write("a/b/drive_c/Game/keep.txt", "k");
    fs::create_directories(root / "a/b/prefix/dosdevices");
    fs::create_directory_symlink("../../drive_c", root / "a/b/prefix/dosdevices/c:");
    fs::create_directory_symlink(root / "a", root / "a/home/up");
    const std::string r = root.string();
    temp.write("hostile.bat", "cd /d C:\\\r\ncd ..\r\ncd ..\r\ncd\r\nrd /s /q .\r\n"
                              "cd /d C:\\Game\r\nrmdir ..\\.. /s /q\r\nrd /s /q ..\\..\\..\\b\r\n"
                              "rmdir /s /q " + r + "/a/b\r\nrmdir /s /q " + r + "/a\r\n"
                              "rmdir /s /q " + r + "/a/home/../b/./\r\nrmdir /s /q " + r + "/A/B/\r\n"
                              "rmdir /s /q " + r + "/a/home/up/b\r\nrmdir /s /q " + r + "/a/b/prefix/dosdevices/\r\n"
                              "echo still>C:\\Game\\still.txt\r\n");
    runConfined(root, root / "a/home", root / "a/b/prefix", root / "a/b/drive_c/Game", root / "hostile.bat",
                root / "output.txt");

    for (const char* kept : {"a/outside.txt", "a/home/mine.txt", "a/b/drive_c/Game/keep.txt"})
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(root / "a/b/prefix/dosdevices/c:"));
    EXPECT_EQ(temp.read("a/b/drive_c/Game/still.txt"), "still\r\n");
    const std::string output = temp.read("output.txt");
    // "cd" at C:\ after two "cd .." still names the drive's root.
    EXPECT_NE(output.find("C:\\\r\n"), std::string::npos) << output;
    std::size_t refused = 0;
    for (std::size_t at = output.find("Access is denied."); at != std::string::npos;
         at = output.find("Access is denied.", at + 1))
        ++refused;
    EXPECT_EQ(refused, 8u) << output;
    // From C:\Game, ..\..\..\b is C:\b, which is not there.
    EXPECT_NE(output.find("The system cannot find the file specified."), std::string::npos) << output;

    // A batch that removes its own current folder: the system would still go
    // up from the removed folder, out of the drive.
    temp.write("gone.bat", "cd /d C:\\Game\r\nrd /s /q C:\\Game\r\nrd /s /q ..\\..\\..\r\n"
                           "echo x>..\\..\\escaped.txt\r\ncd ..\\..\r\nrd /s /q ..\r\n");
    runConfined(root, root / "a/home", root / "a/b/prefix", root / "a/b/drive_c", root / "gone.bat",
                root / "gone.txt");
    EXPECT_FALSE(fs::exists(root / "a/b/drive_c/Game"));
    for (const char* kept : {"a/outside.txt", "a/home/mine.txt", "a/b/prefix/dosdevices/c:"})
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
    EXPECT_FALSE(fs::exists(root / "a/b/escaped.txt"));
    EXPECT_NE(temp.read("gone.txt").find("The system cannot find"), std::string::npos) << temp.read("gone.txt");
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
