#pragma once

#include "platform/interpreter/Console.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::wincmd {

// The built-in commands. Each takes the text after its name and returns the
// error level it leaves (0 success, 1 failure), or nullopt when it leaves the
// level as it was (as echo, rem and pause do). Messages end with CR LF.

std::optional<int> changeFolder(std::string_view arguments, const Console& console);   // cd, chdir
std::optional<int> listFiles(std::string_view arguments, const Console& console);     // dir
std::optional<int> removeFolder(std::string_view arguments, const Console& console);   // rmdir, rd
std::optional<int> copyTree(std::string_view arguments, const Console& console);       // xcopy
std::optional<int> startProgram(std::string_view arguments, const Console& console);   // start
std::optional<int> pauseForKey(std::string_view arguments, const Console& console);    // pause

// The current folder as the interpreter prints it: a Windows path ("C:\games\hw2")
// when it lies under a drive of the Wine prefix, else the host path. Either
// form leads back to the same folder through platform::hostPath.
std::string currentFolderText();

} // namespace platform::wincmd
