/*
 * Checks what displayNamed returns and prints when the environment names no display. A helper
 * clears the variables, catches standard error during the call, then restores both and hands back
 * the result with the text. The environment and std::cerr belong to the whole process, so they
 * must be restored before another test runs.
 */
#include "toolkit/DisplayCheck.h"

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// Runs the check with the display variables taken away (and put back after)
// and standard error caught.
struct Outcome {
    bool named;
    std::string said;
};
Outcome checkWithoutDisplay(std::vector<std::string> arguments) {
    const char* names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    std::vector<std::pair<const char*, std::string>> kept;
    for (const char* name : names)
        if (const char* value = std::getenv(name)) {
            // Copied into a string before unsetenv, since the pointer from getenv need not stay
            // valid once the variable is removed.
            kept.emplace_back(name, value);
            ::unsetenv(name);
        }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    std::ostringstream said;
    // The old buffer must go back before `said` is destroyed, or std::cerr would keep writing to a
    // buffer that is gone.
    std::streambuf* previous = std::cerr.rdbuf(said.rdbuf());
    const bool named = displayNamed(static_cast<int>(argv.size()), argv.data(), "mapwright", "the map generator");
    std::cerr.rdbuf(previous);
    for (const auto& [name, value] : kept)
        ::setenv(name, value.c_str(), 1);
    return {named, said.str()};
}

TEST(DisplayCheck, WithoutADisplaySaysSoInOneLine) {
    const Outcome none = checkWithoutDisplay({"mapwright"});
    EXPECT_FALSE(none.named);
    EXPECT_EQ(none.said, "mapwright: no display to show the map generator on (neither DISPLAY nor WAYLAND_DISPLAY "
                         "is set); start it on a desktop.\n");
    // A platform named on the command line is Qt's to open.
    const Outcome platform = checkWithoutDisplay({"mapwright", "-platform", "offscreen"});
    EXPECT_TRUE(platform.named);
    EXPECT_EQ(platform.said, "");
}

} // namespace
} // namespace toolkit
