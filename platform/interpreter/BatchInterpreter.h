#pragma once

#include "platform/interpreter/Console.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::wincmd {

// Runs batch files the way the Windows command interpreter does, for the
// commands this system's batch files use: cd/chdir, dir, start, rmdir, xcopy,
// pause, rem, echo and exit, with "&", "&&", "||", "<", ">", ">>" and "2>&1".
// Commands run in this process (cd changes its current folder); only start
// runs another program, and never through a shell. Other commands print the
// interpreter's "is not recognized" error and the batch goes on.
class BatchInterpreter {
public:
    explicit BatchInterpreter(Console console);

    // Runs every line of a batch text (CR LF, CR or LF line ends). arguments
    // are %0 (the batch name) and %1... Returns the error level at the end.
    int runText(std::string_view text, const std::vector<std::string>& arguments = {"batch"});

    // Runs one line of a batch text.
    int runLine(std::string_view line);

private:
    void runCommand(std::string_view text, const Console& console);

    Console console_;
    std::vector<std::string> arguments_{"batch"};
    int errorLevel_ = 0;
    bool echoOn_ = true;
    bool exiting_ = false;
};

// What "wincmd /c <command line>" does: the words after "/c" form a command
// line; when its first word names a batch file (".bat" or ".cmd" may be left
// out), that file is read and run with the other words as %1...; else the
// line is run as one batch line. Returns the exit code.
int runCommandLine(const std::vector<std::string>& arguments, const Console& console);

} // namespace platform::wincmd
