// wincmd's start: a title, its options (/d, /wait, /b, ...), a program and
// its arguments, run from a scratch drive. Only programs named bare are
// started, and the only ones there are harmless (a script that ends at once
// and a file with the Windows signature that needs wine); PATH holds just the
// scratch folder's bin. Runs confined (./dev fuzz and the replay) all the same.
#include "fuzz/FuzzSandbox.h"

#include "platform/interpreter/CommandLine.h"
#include "platform/interpreter/Commands.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace platform::wincmd;

namespace {

// The word start takes as the program, found as start finds it.
std::string programWord(std::string_view arguments) {
    const std::vector<Word> words = splitWords(arguments);
    std::size_t index = 0;
    if (!words.empty() && arguments[words[0].begin] == '"')
        index = 1;
    static const char* const options[] = {"/b",        "/i",           "/min",        "/max",     "/normal",
                                          "/low",      "/high",        "/realtime",   "/wait",    "/abovenormal",
                                          "/belownormal", "/separate", "/shared"};
    while (index < words.size() && !words[index].quoted && words[index].text.rfind('/', 0) == 0) {
        const std::string option = lowerAscii(words[index].text);
        if (option == "/d" || option == "/affinity" || option == "/node")
            index += 2;
        else if (std::any_of(std::begin(options), std::end(options), [&](const char* o) { return option == o; }))
            ++index;
        else
            break;
    }
    return index < words.size() ? words[index].text : std::string("/");
}

void executable(const fs::path& path, const std::string& text) {
    fuzzing::putFile(path, text);
    ::chmod(path.c_str(), 0755);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = [] {
        fuzzing::enterScratchFolder({"c/Game/Data", "bin", "prefix/dosdevices"});
        const fs::path here = fs::current_path();
        fs::create_directory_symlink("../../c", here / "prefix/dosdevices/c:");
        setenv("WINEPREFIX", (here / "prefix").c_str(), 1);
        setenv("PATH", (here / "bin").c_str(), 1);
        executable(here / "bin/game", "#!/bin/sh\nexit 0\n");
        executable(here / "c/Game/Homeworld2.exe", "#!/bin/sh\nexit 3\n");
        fuzzing::putFile(here / "c/Game/Windows.exe", "MZ\x90");
        fuzzing::putFile(here / "c/Game/Data/readme.txt", "r");
        return here;
    }();
    const std::string arguments(reinterpret_cast<const char*>(data), size);
    if (arguments.find_first_of("\r\n") != std::string::npos ||
        programWord(arguments).find_first_of("/\\:") != std::string::npos)
        return 0;
    fs::current_path(root / "c/Game");
    std::ostringstream out;
    std::ostringstream err;
    const Console console{&out, &err, [] { return std::optional<std::string>(); }};
    const std::optional<int> level = startProgram(arguments, console);
    // start always leaves a level: 0, the program's code with /wait, or 1 with a message.
    if (!level || (*level == 1 && err.str().empty() && lowerAscii(arguments).find("/wait") == std::string::npos))
        std::abort();
    fs::current_path(root);
    return 0;
}
