#include "platform/InfoOptions.h"

namespace platform {

std::optional<int> answerInfoOptions(int argc, const char* const* argv, const ProgramInfo& info,
                                     std::ostream& out, std::ostream& err) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--")
            break;
        if (argument == "--help") {
            out << info.usage;
            return 0;
        }
        if (argument == "--version") {
            out << info.name << ' ' << info.version << '\n';
            return 0;
        }
        if (argument.starts_with("--")) {
            err << info.name << ": unknown option '" << argument << "'\n" << info.usage;
            return 2;
        }
    }
    return std::nullopt;
}

} // namespace platform
