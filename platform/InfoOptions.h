#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace platform {

// What a program prints for --help and --version.
struct ProgramInfo {
    std::string_view name;
    std::string_view version;
    std::string_view usage; // the whole --help text, ending with a line break
};

// Answers --help and --version on `out` and refuses any other argument that
// begins with "--" by printing the usage on `err`, so a mistyped option never
// opens a window. Arguments after a lone "--" are left alone. Returns the exit
// status when the program should end here (0, or 2 for a refused option) and
// nothing when it should go on starting.
std::optional<int> answerInfoOptions(int argc, const char* const* argv, const ProgramInfo& info,
                                     std::ostream& out, std::ostream& err);

} // namespace platform
