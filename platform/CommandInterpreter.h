#pragma once

#include <filesystem>
#include <string>

namespace platform {

// The program that runs the batch files the launcher writes: the one named by
// COMSPEC when that is set; else an executable file named CMD.EXE (any case) in
// a folder of PATH; else our stand-in "wincmd" beside the running program.
// "" when there is none.
std::string findCommandInterpreter();

namespace detail {
// findCommandInterpreter with its inputs given, so each step can be tested.
std::string findCommandInterpreter(const char* comspec, const char* path, const std::filesystem::path& programFolder);
} // namespace detail

} // namespace platform
