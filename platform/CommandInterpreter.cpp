#include "platform/CommandInterpreter.h"

#include "platform/HostPath.h"
#include "platform/Process.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool isExecutableFile(const fs::path& file) {
    std::error_code ec;
    return fs::is_regular_file(file, ec) && ::access(file.c_str(), X_OK) == 0;
}

std::string cmdAlongPath(std::string_view path) {
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string_view::npos)
            end = path.size();
        if (end > start) {
            std::error_code ec;
            const fs::path folder(path.substr(start, end - start));
            for (fs::directory_iterator it(folder, ec), last; !ec && it != last; it.increment(ec)) {
                if (equalsIgnoringCase(it->path().filename().string(), "CMD.EXE") && isExecutableFile(it->path()))
                    return it->path().string();
            }
        }
        start = end + 1;
    }
    return {};
}

fs::path runningProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : self.parent_path();
}

} // namespace

namespace detail {

std::string findCommandInterpreter(const char* comspec, const char* path, const fs::path& programFolder) {
    if (comspec && *comspec)
        return comspec;
    if (path) {
        if (std::string found = cmdAlongPath(path); !found.empty())
            return found;
    }
    if (!programFolder.empty()) {
        const fs::path standIn = programFolder / "wincmd";
        if (isExecutableFile(standIn))
            return standIn.string();
    }
    return {};
}

} // namespace detail

std::string findTerminal() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(display && *display) && !(wayland && *wayland))
        return {};
    if (const char* named = std::getenv("TERMINAL"); named && *named) {
        if (std::string found = findProgram(named); !found.empty() && isExecutableFile(found))
            return found;
    }
    return findProgram("x-terminal-emulator");
}

int runInConsole(const std::string& interpreter, const std::vector<std::string>& arguments,
                 const std::string& logFile) {
    const std::string terminal = findTerminal();
    if (terminal.empty())
        return runAndWait(interpreter, arguments, logFile);
    std::vector<std::string> command{"-e", interpreter};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return runAndWait(terminal, command);
}

std::string findCommandInterpreter() {
    return detail::findCommandInterpreter(std::getenv("COMSPEC"), std::getenv("PATH"), runningProgramFolder());
}

} // namespace platform
