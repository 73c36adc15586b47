#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The program that runs the batch files the launcher writes: the one named by
// COMSPEC when that is set; else an executable file named CMD.EXE (any case) in
// a folder of PATH; else our stand-in "wincmd" beside the running program.
// "" when there is none.
std::string findCommandInterpreter();

// The terminal emulator that gives a batch a console window of its own: on a
// desktop (DISPLAY or WAYLAND_DISPLAY set), the program TERMINAL names, else
// x-terminal-emulator along PATH. "" when there is none.
std::string findTerminal();

// Runs the interpreter with its arguments and waits until it has ended. With
// a terminal emulator it runs in a window of its own ("<terminal> -e
// <interpreter> <arguments>"), where "pause" waits for a key, and the wait
// lasts until that window closes; without one its output and error output
// are appended to logFile. Returns the exit code of what was started, -1 when
// nothing could be.
int runInConsole(const std::string& interpreter, const std::vector<std::string>& arguments,
                 const std::string& logFile);

namespace detail {
// findCommandInterpreter with its inputs given, so each step can be tested.
std::string findCommandInterpreter(const char* comspec, const char* path, const std::filesystem::path& programFolder);
} // namespace detail

} // namespace platform
