#include "CommandLine.h"

#include "LevelCheck.h"

#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <ostream>

namespace mapwright {
namespace {

constexpr const char* kUsage =
    "Usage: mapwright [--check FILE.level | --help | --version]\n"
    "\n"
    "Without options the map generator window opens. It works in the current folder,\n"
    "which holds its scripts and data folders; the menu entry starts it in\n"
    "~/.local/share/mapwright.\n"
    "\n"
    "  --check FILE.level  Checks a level file without running it: its Lua syntax as the game\n"
    "                      reads it (Lua 4; forms only Lua 5 knows are errors), more than 200\n"
    "                      locals in one function, players and their start points, and objects\n"
    "                      outside setWorldBoundsInner. Prints one line per problem as\n"
    "                      FILE:LINE: error|warning: message, then a summary.\n"
    "                      Exit code 0: no errors (warnings allowed); 1: the game will not load\n"
    "                      the level; 2: the file could not be checked.\n"
    "  --help              Shows this text.\n"
    "  --version           Shows the version.\n";

} // namespace

int CommandLine::run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    if (arguments.size() == 1 && arguments[0] == "--help") {
        out << kUsage;
        return kClean;
    }
    if (arguments.size() == 1 && arguments[0] == "--version") {
        out << "mapwright " << PROGRAM_VERSION << "\n";
        return kClean;
    }
    if (!arguments.empty() && arguments[0] == "--check") {
        if (arguments.size() == 2)
            return check(arguments[1], out, err);
        err << (arguments.size() < 2 ? "--check needs a level file" : "--check takes one level file") << "\n"
            << kUsage;
        return kCannotCheck;
    }
    err << "Unknown option " << (arguments.empty() ? std::string() : arguments[0]) << "\n" << kUsage;
    return kCannotCheck;
}

int CommandLine::check(const std::string& path, std::ostream& out, std::ostream& err) {
    // Only a plain file is read, and only after its size: a device or a pipe
    // could feed the checker forever, a huge file fill the memory.
    const auto host = platform::hostPath(path);
    std::error_code failed;
    if (!std::filesystem::is_regular_file(host, failed)) {
        err << "Cannot open file " << path << "\n";
        return kCannotCheck;
    }
    const auto size = std::filesystem::file_size(host, failed);
    if (!failed && size > kMaxLevelBytes) {
        err << path << " is " << size / (1024 * 1024) << " MB, too large for a level: levels up to "
            << kMaxLevelBytes / (1024 * 1024) << " MB are checked\n";
        return kCannotCheck;
    }
    std::string text;
    try {
        text = platform::readFile(path);
    } catch (const platform::Error& error) {
        err << error.what() << "\n";
        return kCannotCheck;
    }
    if (text.find('\0') != std::string::npos) {
        err << path << " is not a text file: a level is Lua text\n";
        return kCannotCheck;
    }

    std::size_t errors = 0;
    std::size_t warnings = 0;
    for (const auto& problem : LevelCheck::checkText(text)) {
        const bool error = problem.severity == Problem::Severity::Error;
        (error ? errors : warnings) += 1;
        out << path;
        if (problem.line > 0)
            out << ":" << problem.line;
        out << (error ? ": error: " : ": warning: ") << problem.message << "\n";
    }
    if (errors == 0 && warnings == 0)
        out << path << ": no problems found\n";
    else
        out << path << ": " << errors << (errors == 1 ? " error, " : " errors, ") << warnings
            << (warnings == 1 ? " warning" : " warnings") << "\n";
    return errors > 0 ? kErrors : kClean;
}

} // namespace mapwright
