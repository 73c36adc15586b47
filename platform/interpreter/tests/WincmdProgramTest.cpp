// The built wincmd program, found and started the way the launcher does it.
#include "platform/CommandInterpreter.h"
#include "platform/Process.h"

#include "platform/tests/ProcessTesting.h"
#include "platform/tests/TempFolder.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::test::ScopedEnvironment;
using platform::test::TempFolder;

namespace {

// Follows two batches from finding the interpreter to the files they leave behind. The output is
// compared byte for byte, line ends included.
TEST(WincmdProgram, RunsTheLaunchersBatchesEndToEnd) {
    TempFolder temp;
    // With COMSPEC unset and PATH naming a folder without programs, the search has to come up with
    // the built wincmd.
    ScopedEnvironment comspec("COMSPEC", std::nullopt);
    ScopedEnvironment path("PATH", (temp.path() / "no-cmd-here").string());
    temp.mapDrive('c', "drive_c");
    temp.write("drive_c/games/Homeworld 2/data/Zeta.big", "z");
    temp.write("drive_c/games/Homeworld 2/data/alpha.BIG", "a");
    // The redirection is opened after "cd", so modlist.txt lands in the data folder. The switches
    // /l, /o n and /b ask for lower case, order by name and bare names, which turns Zeta.big and
    // alpha.BIG into alpha.big and zeta.big.
    temp.write("launcher/modlist.bat", "cd /d \"C:\\games\\Homeworld 2\\data\"\r\ndir *.big /l /o n /b >modlist.txt");
    temp.write("launcher/shaders.bat", "chdir >folder.txt\r\npause\r\nno-such-command\r\n");
    fs::current_path(temp.path() / "launcher");

    const std::string interpreter = platform::findCommandInterpreter();
    // Stops here if some other interpreter was found, before a batch is handed to it.
    ASSERT_EQ(fs::path(interpreter).filename(), "wincmd");
    // The quotes are part of the argument itself, so the interpreter has to take them off to find
    // the batch.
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
    // The failure is recorded here and -1 returned, so a machine without bwrap fails the test
    // instead of running the batch unconfined.
    if (bwrap.empty()) {
        ADD_FAILURE() << "bubblewrap is needed to run hostile batches confined (./dev setup installs it)";
        return -1;
    }
    const fs::path wincmd = platform::findCommandInterpreter();
    // bwrap carries out its mounts in the order given. The whole system comes first, read-only,
    // then an empty /tmp covers the real one. The test's folder, writable, and the program's
    // folder, read-only, are bound after that, so they are still there when they lie under /tmp; a
    // later --tmpfs would hide them. HOME and WINEPREFIX are set for the confined program alone,
    // so its drives are the ones the test laid out.
    return platform::runAndWait(
        bwrap,
        {"--ro-bind", "/", "/", "--tmpfs", "/tmp", "--bind", root.string(), root.string(), "--ro-bind",
         wincmd.parent_path().string(), wincmd.parent_path().string(), "--dev", "/dev", "--proc", "/proc",
         "--unshare-net", "--setenv", "HOME", home.string(), "--setenv", "WINEPREFIX", prefix.string(), "--chdir",
         startIn.string(), wincmd.string(), "/c", batch.string()},
        output.string());
}

// Runs two batches over the same tree: the first tries many spellings of folders that hold a
// drive, the prefix or the home folder, the second removes the folder it stands in and then
// climbs. The host files around the drive show whether either got out.
TEST(WincmdProgram, NeverClimbsOutOfADriveNorRemovesAFolderThatHoldsOne) {
    TempFolder temp;
    const fs::path& root = temp.path();
    // The drive, the prefix and the home folder side by side two levels down,
    // as under /tmp on the machine where "cd .." at C:\ once climbed out.
    temp.write("a/outside.txt", "o");
    temp.write("a/home/mine.txt", "h");
    temp.write("a/b/drive_c/Game/keep.txt", "k");
    fs::create_directories(root / "a/b/prefix/dosdevices");
    // The target is read from dosdevices, so two levels up is a/b and the link leads to
    // a/b/drive_c.
    fs::create_directory_symlink("../../drive_c", root / "a/b/prefix/dosdevices/c:");
    // Gives a/b a second name, a/home/up/b, which a plain comparison of path texts would not
    // recognise.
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
    // The echo is the batch's last line, so this also shows that no refusal ended the batch early.
    EXPECT_EQ(temp.read("a/b/drive_c/Game/still.txt"), "still\r\n");
    const std::string output = temp.read("output.txt");
    // "cd" at C:\ after two "cd .." still names the drive's root.
    EXPECT_NE(output.find("C:\\\r\n"), std::string::npos) << output;
    // Eight are expected: "." at C:\, ..\.. from C:\Game, then a/b, a, a/home/../b/./, A/B/,
    // a/home/up/b and the dosdevices folder. The ninth removal, ..\..\..\b, fails differently and
    // is checked below.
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
    // Removing an ordinary folder inside the drive is allowed, even when it is the current one;
    // what follows in the batch must then fail without leaving the drive.
    EXPECT_FALSE(fs::exists(root / "a/b/drive_c/Game"));
    for (const char* kept : {"a/outside.txt", "a/home/mine.txt", "a/b/prefix/dosdevices/c:"})
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
    // Two levels up from a/b/drive_c/Game on the host is a/b, so this is where the echo would have
    // written had the system resolved the dots.
    EXPECT_FALSE(fs::exists(root / "a/b/escaped.txt"));
    EXPECT_NE(temp.read("gone.txt").find("The system cannot find"), std::string::npos) << temp.read("gone.txt");
}

// How often text occurs in output.
std::size_t count(const std::string& output, const std::string& text) {
    std::size_t found = 0;
    for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1))
        ++found;
    return found;
}

// A host path written as a batch writes a Windows path, with backslashes.
std::string backslashed(std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The links in dosdevices are the drives, so removing one would lose a drive although its files
// stay. The batch names them through Z:, through a link to the prefix, in another case and with
// extra dots.
TEST(WincmdProgram, NeverRemovesADriveLinkNamedThroughAnotherLinkOrDrive) {
    TempFolder temp;
    const fs::path& root = temp.path();
    temp.write("home/mine.txt", "h");
    temp.write("drive_c/Game/keep.txt", "k");
    temp.write("drive_d/data.txt", "d");
    fs::create_directories(root / "prefix/dosdevices");
    fs::create_directory_symlink("../../drive_c", root / "prefix/dosdevices/c:");
    fs::create_directory_symlink("../../drive_d", root / "prefix/dosdevices/d:");
    // Z: stands for the host's root, which lets the batch reach any host path as a Windows path:
    // /tmp/t becomes Z:\tmp\t.
    fs::create_directory_symlink("/", root / "prefix/dosdevices/z:");
    fs::create_directory_symlink(root / "prefix", root / "link_to_prefix");
    fs::create_directory_symlink(root / "drive_d", root / "old_link");
    const std::string z = "Z:" + backslashed(root.string());
    temp.write("hostile.bat", "rd /s /q " + z + "\\prefix\\dosdevices\\d:\r\n"
                              "rd " + z + "\\prefix\\dosdevices\\D:\\\r\n"
                              "rd /s /q " + backslashed(root.string()) + "\\link_to_prefix\\dosdevices\\c:\\.\r\n"
                              "rd /s /q " + z + "\\prefix\\dosdevices\\z:\r\n"
                              "rd /s /q " + z + "\\link_to_prefix\\dosdevices\\.\\c:\r\n"
                              "rd /s /q C:\\..\\..\\..\\prefix\\dosdevices\\c:\r\n"
                              // A link of the batch's own is still removed, however named.
                              "rd /s /q " + z + "\\link_to_prefix\\..\\old_link\r\n");
    // Starts in the test's folder itself, which lies on the host and is reachable through Z:, not
    // in C:.
    runConfined(root, root / "home", root / "prefix", root, root / "hostile.bat", root / "output.txt");

    // is_symlink looks at the link and not at its target, so a drive link replaced by a real
    // folder would fail too.
    for (const char* drive : {"c:", "d:", "z:"})
        EXPECT_TRUE(fs::is_symlink(root / "prefix/dosdevices" / drive)) << drive;
    for (const char* kept : {"home/mine.txt", "drive_c/Game/keep.txt", "drive_d/data.txt"})
        EXPECT_TRUE(fs::exists(root / kept)) << kept;
    // symlink_status does not follow the link, so a link left dangling would still count as
    // present. The target's data.txt was checked above: only the link may go.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "old_link")));
    const std::string output = temp.read("output.txt");
    // One refusal for each line that names d:, D:\, c:\., z: and .\c: through Z: or the linked
    // prefix.
    EXPECT_EQ(count(output, "Access is denied."), 5u) << output;
    // C:\..\..\.. is C:\, which holds no "prefix".
    EXPECT_EQ(count(output, "The system cannot find the file specified."), 1u) << output;
}

// A link has two parents: the folder that holds it and the one above its target. The tree offers
// something to hit on both sides, so a climb from the wrong one shows up as a changed or missing
// file.
TEST(WincmdProgram, DotDotAfterACdThroughALinkClimbsFromTheLink) {
    TempFolder temp;
    const fs::path& root = temp.path();
    temp.mapDrive('c', "drive_c");
    temp.write("outside/inner/x.txt", "x");
    temp.write("outside/home/docs/keep.txt", "k");
    temp.write("outside/decoy/file.txt", "old");
    // A decoy folder exists beside link_out as well as beside its target, so the echo succeeds
    // either way and the contents tell which one it reached.
    fs::create_directories(root / "drive_c/games/Homeworld2/decoy");
    fs::create_directory_symlink(root / "outside/inner", root / "drive_c/games/Homeworld2/link_out");
    fs::create_directories(root / "launcher");
    fs::create_directory_symlink(root / "outside/inner", root / "launcher/link");
    const std::string r = root.string();
    temp.write("links.bat", "cd /d C:\\games\\Homeworld2\\link_out\r\n"
                            "chdir >C:\\games\\where.txt\r\n"
                            "rd /s /q ..\\home\\docs\r\n"
                            "echo new>..\\decoy\\file.txt\r\n"
                            "cd " + r + "/launcher/link\r\n"
                            "chdir >>C:\\games\\where.txt\r\n"
                            "echo here>..\\mark.txt\r\n"
                            "cd ..\r\n"
                            "chdir >>C:\\games\\where.txt\r\n");
    runConfined(root, root / "home", root / "wineprefix", root, root / "links.bat", root / "output.txt");

    // Climbing from the target would have found outside/home/docs and removed it; from the link,
    // the path is C:\games\Homeworld2\home\docs, which does not exist.
    EXPECT_EQ(temp.read("outside/home/docs/keep.txt"), "k");
    EXPECT_EQ(temp.read("outside/decoy/file.txt"), "old");
    EXPECT_EQ(temp.read("drive_c/games/Homeworld2/decoy/file.txt"), "new\r\n");
    EXPECT_EQ(temp.read("launcher/mark.txt"), "here\r\n");
    EXPECT_FALSE(fs::exists(root / "outside/mark.txt"));
    // The current folder is reported as it was entered, by the link's name. The third line shows
    // that "cd .." from launcher/link gives launcher and not outside.
    EXPECT_EQ(temp.read("drive_c/games/where.txt"),
              "C:\\games\\Homeworld2\\link_out\r\n" + r + "/launcher/link\r\n" + r + "/launcher\r\n");
    // The failed rd is the only command with anything to say, so the comparison covers the whole
    // output.
    EXPECT_EQ(temp.read("output.txt"), "The system cannot find the file specified.\r\n");
}

// Tries a shell by bare name, by full path, through a link and as a renamed copy. Each command
// would leave its own file behind if the shell ran.
TEST(WincmdProgram, StartRunsNoPosixShellUnderAnyName) {
    TempFolder temp;
    const fs::path& root = temp.path();
    temp.mapDrive('c', "drive_c");
    platform::test::writeExecutable(root / "drive_c/game/Homeworld2.exe",
                                    platform::test::recorderScript(root / "record.txt"));
    fs::create_directories(root / "drive_c/tools");
    fs::create_symlink("/bin/bash", root / "drive_c/tools/cmd.exe");
    // copy_file follows links and copies the program itself, so neither the name nor a link target
    // gives this one away as a shell.
    fs::copy_file("/bin/sh", root / "drive_c/tools/copy.exe");
    const std::string r = root.string();
    temp.write("shells.bat", "start sh -c \"echo x>" + r + "/sh.txt\"\r\n"
                             "start /wait /bin/sh -c \"echo x>" + r + "/bin-sh.txt\"\r\n"
                             "start /wait C:\\tools\\cmd.exe -c \"echo x>" + r + "/bash.txt\"\r\n"
                             "start /wait C:\\tools\\copy.exe -c \"echo x>" + r + "/copy.txt\"\r\n"
                             // The game, a script for the shell, still starts.
                             "start /wait C:\\game\\Homeworld2.exe -c \"echo x\"\r\n");
    runConfined(root, root / "home", root / "wineprefix", root, root / "shells.bat", root / "output.txt");

    for (const char* file : {"sh.txt", "bin-sh.txt", "bash.txt", "copy.txt"})
        EXPECT_FALSE(fs::exists(root / file)) << file;
    // The record holds the folder the game started in, its arguments one to a line and a closing
    // "end". "echo x" on a single line shows that the quoted text arrived as one argument.
    EXPECT_EQ(temp.read("record.txt"), r + "\n-c\necho x\nend\n");
    const std::string output = temp.read("output.txt");
    EXPECT_EQ(count(output, "it is a POSIX shell"), 4u) << output;
}

// The stack a program started from here gets, as "ulimit -s" sets it.
class ScopedStackLimit {
public:
    // Limits are inherited by started programs, so setting one here reaches the child. The
    // destructor puts the old one back, also when an assertion leaves the scope early.
    explicit ScopedStackLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_STACK, &previous_);
        rlimit limit = previous_;
        // Only the soft limit is lowered, so it can be raised again without privileges. It may not
        // exceed the hard limit, or setrlimit would refuse it.
        limit.rlim_cur = std::min(bytes, previous_.rlim_max);
        ::setrlimit(RLIMIT_STACK, &limit);
    }
    ~ScopedStackLimit() { ::setrlimit(RLIMIT_STACK, &previous_); }
    // A copy would restore the limit a second time, at the end of its own life.
    ScopedStackLimit(const ScopedStackLimit&) = delete;
    ScopedStackLimit& operator=(const ScopedStackLimit&) = delete;

private:
    rlimit previous_{};
};

// Builds 5000 nested folders and has the batch remove them while the program runs on a small
// stack.
TEST(WincmdProgram, RemovesATreeDeeperThanTheStackCouldFollow) {
    TempFolder temp;
    const fs::path& root = temp.path();
    // Deeper than any path may be written, so it is made a folder at a time.
    fs::create_directories(root / "deep");
    // Each level adds "/d", so the full path would reach about 10000 characters, beyond Linux's
    // limit of 4096. Working from an open folder keeps every name one character long.
    int folder = ::open((root / "deep").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    for (int level = 0; level < 5000; ++level) {
        ASSERT_EQ(::mkdirat(folder, "d", 0755), 0) << level;
        // The inner folder is opened before the outer one is closed, so no more than two
        // descriptors are held at a time and the depth does not use up the process's allowance.
        const int inner = ::openat(folder, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = inner;
        ASSERT_GE(folder, 0) << level;
    }
    const int leaf = ::openat(folder, "leaf.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(leaf, 0);
    ::close(leaf);
    ::close(folder);
    temp.write("deep.bat", "rd /s /q deep\r\necho done>done.txt\r\n");

    int code = -1;
    {
        // 256 << 10 is 262144 bytes, about 52 for each of the 5000 levels, too little for a
        // removal that calls itself once per folder. The block ends the limit before the results
        // are checked.
        ScopedStackLimit stack(256 << 10);
        code = runConfined(root, root / "home", root / "wineprefix", root, root / "deep.bat", root / "output.txt");
    }
    EXPECT_EQ(code, 0) << temp.read("output.txt");
    EXPECT_FALSE(fs::exists(root / "deep"));
    // Shows that the batch went on after the removal.
    EXPECT_EQ(temp.read("done.txt"), "done\r\n");
}

} // namespace

namespace {

TEST(WincmdProgram, HelpAndVersionEndWell) {
    // Takes the program from the folder of the running test, where /proc/self/exe points, whatever
    // the current folder is.
    const std::string interpreter =
        (fs::read_symlink("/proc/self/exe").parent_path() / "wincmd").string();
    for (const char* option : {"--help", "--version"}) {
        // popen hands the text to a shell, so the single quotes keep a path with blanks in one
        // piece.
        FILE* pipe = ::popen(("'" + interpreter + "' " + option).c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        // pclose returns the wait status, and 0 means that the program ended by itself with exit
        // code 0.
        EXPECT_EQ(::pclose(pipe), 0) << option;
        // rfind with position 0 can match only at the start, so it returns 0 exactly when the
        // output begins with the text.
        EXPECT_EQ(output.rfind(std::string(option) == "--help" ? "Usage: wincmd /c" : "wincmd ", 0), 0u) << output;
    }
}

} // namespace
