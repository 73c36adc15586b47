/*
 * Starts small shell scripts as real programs and checks what the platform calls hand to them and
 * report back. The scripts lie in a TempFolder, which is also the current folder, so a file they
 * write by a relative name is found again by temp.read. Results come back as exit codes, error
 * texts and recorded files; a detached program gives no exit code here, so its record is polled
 * for. ScopedEnvironment objects are declared after the TempFolder and so put their variables back
 * before the folder goes away.
 */
#include "platform/CommandInterpreter.h"
#include "platform/Error.h"
#include "platform/Process.h"

#include "platform/tests/ProcessTesting.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <sys/wait.h>

namespace fs = std::filesystem;
using platform::test::ScopedEnvironment;
using platform::test::TempFolder;

namespace {

// True when this process has no child left, running or unreaped.
bool noChildrenLeft() {
    // With WNOHANG, waitpid returns 0 while a child still runs and a pid when it reaps an ended
    // one; both make this false. Only ECHILD means there is no child.
    int status = 0;
    return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(RunAndWait, PassesArgumentsUntouchedInTheCurrentFolderAndEnvironment) {
    TempFolder temp;
    ScopedEnvironment probe("PROBE_VALUE", "from the caller");
    // The relative record.txt lands in the folder the program runs in, and pwd -P prints that
    // folder without links, matching the canonical path TempFolder keeps.
    platform::test::writeExecutable(temp.path() / "tool",
                                    "#!/bin/sh\n{ pwd -P; printf '%s\\n' \"$@\" \"$PROBE_VALUE\"; } > record.txt\n"
                                    "exit 7\n");
    // Shell characters and blanks reach the program as plain text.
    const int code = platform::runAndWait((temp.path() / "tool").string(), {"a b", "$HOME", "*;&|>x", ""});
    EXPECT_EQ(code, 7);
    // The empty fourth argument keeps a line of its own, which is why two line breaks follow x.
    EXPECT_EQ(temp.read("record.txt"), temp.path().string() + "\na b\n$HOME\n*;&|>x\n\nfrom the caller\n");
    // Had a shell parsed the third argument, its >x would have created this file.
    EXPECT_FALSE(fs::exists(temp.path() / "x"));
    EXPECT_TRUE(noChildrenLeft());
}

TEST(RunAndWait, ReportsWhatEndedTheProgramOrThatItCouldNotStart) {
    TempFolder temp;
    platform::test::writeExecutable(temp.path() / "killed", "#!/bin/sh\nkill -9 $$\n");
    temp.write("plain.txt", "not a program");
    EXPECT_EQ(platform::runAndWait("true", {}), 0);   // a bare name is searched along PATH
    EXPECT_EQ(platform::runAndWait("false", {}), 1);
    // A death by signal is reported as 128 plus the signal number, here 137, which keeps it apart
    // from the -1 of a program that never started.
    EXPECT_EQ(platform::runAndWait((temp.path() / "killed").string(), {}), 128 + 9);
    EXPECT_EQ(platform::runAndWait((temp.path() / "missing").string(), {}), -1);
    // This file exists but lacks execute permission, so the start fails at a later point than for
    // a missing name.
    EXPECT_EQ(platform::runAndWait((temp.path() / "plain.txt").string(), {}), -1);
    EXPECT_EQ(platform::runAndWait("no-such-program-anywhere", {}), -1);
}

TEST(StartDetached, RunsInTheGivenFolderWithoutWaitingAndLeavesNoChild) {
    TempFolder temp;
    fs::create_directories(temp.path() / "game folder");
    const fs::path record = temp.path() / "record.txt";
    // The record path is absolute because the tool runs in another folder than the test.
    platform::test::writeExecutable(temp.path() / "tool", platform::test::recorderScript(record));
    platform::startDetached((temp.path() / "tool").string(), {"-mod", "my mod.big", "$x;&"},
                            (temp.path() / "game folder").string());
    // The tool may still be running at this moment, yet it must not count as a child of this
    // process.
    EXPECT_TRUE(noChildrenLeft());
    // waitForRecord returns once the closing "end" line is there and strips it, so a half-written
    // record is not compared.
    EXPECT_EQ(platform::test::waitForRecord(record), (temp.path() / "game folder").string() + "\n-mod\nmy mod.big\n$x;&\n");
}

TEST(StartDetached, ThrowsWhenTheProgramOrTheFolderIsMissing) {
    TempFolder temp;
    platform::test::writeExecutable(temp.path() / "tool", "#!/bin/sh\n");
    temp.write("plain.txt", "not a program");
    // Turns the outcome into text, so a start that wrongly succeeds shows up as "no error" in the
    // comparison.
    auto message = [](auto&& start) {
        try {
            start();
        } catch (const platform::Error& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string tool = (temp.path() / "tool").string();
    const std::string folder = temp.path().string();
    EXPECT_EQ(message([&] { platform::startDetached(folder + "/missing", {}, folder); }),
              "Cannot start " + folder + "/missing: No such file or directory");
    EXPECT_EQ(message([&] { platform::startDetached(folder + "/plain.txt", {}, folder); }),
              "Cannot start " + folder + "/plain.txt: Permission denied");
    // Here the tool exists and the folder does not, so the message has to name both.
    EXPECT_EQ(message([&] { platform::startDetached(tool, {}, folder + "/gone"); }),
              "Cannot start " + tool + " in " + folder + "/gone: No such file or directory");
    EXPECT_TRUE(noChildrenLeft());
}

TEST(FindCommandInterpreter, TakesComspecThenCmdAlongPathThenTheStandIn) {
    TempFolder temp;
    platform::test::writeExecutable(temp.path() / "second" / "Cmd.Exe", "#!/bin/sh\n");
    // Comes first along the path and matches cmd.exe apart from case, but must be passed over
    // because it is not executable.
    temp.write("first/CMD.EXE", "not executable");
    platform::test::writeExecutable(temp.path() / "programs" / "wincmd", "#!/bin/sh\n");
    fs::create_directories(temp.path() / "empty");
    const std::string root = temp.path().string();
    // The double colon makes an empty entry that the search has to get past to reach second.
    const std::string path = root + "/first::" + root + "/second";
    using platform::detail::findCommandInterpreter;

    // The given value comes back unchanged although the test creates no such file.
    EXPECT_EQ(findCommandInterpreter("/opt/shell/cmd", path.c_str(), temp.path() / "programs"), "/opt/shell/cmd");
    // An empty value counts like an unset one, and the result keeps the spelling found on disk.
    EXPECT_EQ(findCommandInterpreter("", path.c_str(), temp.path() / "programs"), root + "/second/Cmd.Exe");
    EXPECT_EQ(findCommandInterpreter(nullptr, (root + "/first").c_str(), temp.path() / "programs"),
              root + "/programs/wincmd");
    // Finding nothing gives an empty string, not an exception.
    EXPECT_EQ(findCommandInterpreter(nullptr, nullptr, temp.path() / "empty"), "");
}

TEST(FindCommandInterpreter, FindsTheStandInBesideTheRunningProgram) {
    TempFolder temp;
    ScopedEnvironment comspec("COMSPEC", std::nullopt);
    // The folder on PATH is empty, so neither COMSPEC nor PATH can supply an interpreter.
    ScopedEnvironment path("PATH", temp.path().string());
    const fs::path self = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(platform::findCommandInterpreter(), (self.parent_path() / "wincmd").string());
}

// The batch gets a console window of its own when the desktop has a terminal
// emulator; the stand-in terminal records its command line and runs it.
TEST(RunInConsole, RunsTheBatchInATerminalWindowElseLogsItsOutput) {
    TempFolder temp;
    ScopedEnvironment comspec("COMSPEC", std::nullopt);
    ScopedEnvironment path("PATH", (temp.path() / "tools").string());
    // Leaves DISPLAY alone to decide whether there is a desktop.
    ScopedEnvironment wayland("WAYLAND_DISPLAY", std::nullopt);
    std::optional<ScopedEnvironment> display;
    std::optional<ScopedEnvironment> terminal;
    const std::string wincmd = platform::findCommandInterpreter();
    // Records its arguments one per line, drops the leading -e with shift and becomes the
    // remaining command. Input from /dev/null keeps the batch's pause from waiting for a key.
    const std::string standIn = "#!/bin/sh\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                                (temp.path() / "terminal.txt").string() + "'\nshift\nexec \"$@\" </dev/null\n";
    platform::test::writeExecutable(temp.path() / "mine/term", standIn);
    platform::test::writeExecutable(temp.path() / "tools/x-terminal-emulator", standIn);
    temp.write("shaders.bat", "chdir >folder.txt\r\necho copied\r\npause\r\n");
    const std::string commandLine = "-e\n" + wincmd + "\n/c\nshaders.bat\n";

    struct Case {
        const char* name;
        std::optional<std::string> display;
        std::optional<std::string> terminal;
        bool inTerminal;
    };
    // The third case falls back to x-terminal-emulator; the last has a usable TERMINAL but no
    // display, so the log is used.
    const Case cases[] = {
        {"the terminal TERMINAL names", ":0", (temp.path() / "mine/term").string(), true},
        {"x-terminal-emulator along PATH", ":0", std::nullopt, true},
        {"a TERMINAL that is not there", ":0", "no-such-terminal", true},
        {"no desktop", std::nullopt, (temp.path() / "mine/term").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ending the previous guards first restores the outer values, so the new guards do not
        // save a value left by the case before.
        display.reset();
        terminal.reset();
        display.emplace("DISPLAY", c.display);
        terminal.emplace("TERMINAL", c.terminal);
        // Files from the previous case would otherwise satisfy or break the checks below.
        fs::remove(temp.path() / "terminal.txt");
        fs::remove(temp.path() / "folder.txt");
        fs::remove(temp.path() / "modgate.log");
        EXPECT_EQ(platform::runInConsole(wincmd, {"/c", "shaders.bat"}, "modgate.log"), 0);
        EXPECT_EQ(temp.read("folder.txt"), temp.path().string() + "\r\n") << "the batch ran";
        if (c.inTerminal) {
            EXPECT_EQ(temp.read("terminal.txt"), commandLine);
            EXPECT_FALSE(fs::exists(temp.path() / "modgate.log"));
        } else {
            EXPECT_FALSE(fs::exists(temp.path() / "terminal.txt"));
            // Without a console "pause" goes on; nothing is lost of the output.
            EXPECT_EQ(temp.read("modgate.log"), "copied\r\nPress any key to continue . . . \r\n");
        }
    }
}

} // namespace
