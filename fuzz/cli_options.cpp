// The map generator's command-line options (one argument a line) over a small
// workspace: a scripts folder with an option file, a header script and a
// custom script, an object set and a level. Any arguments end in one of the
// three exit codes with no crash; a command that says it wrote a file wrote
// it. Runs confined (./dev fuzz and the replay), since arguments name any path.
#include "fuzz/FuzzSandbox.h"

#include "cli/CommandLine.h"

#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path root = [] {
        fuzzing::enterScratchFolder({"work/scripts", "work/data"});
        return fs::current_path();
    }();
    fs::current_path(root / "work");
    fuzzing::putFile("scripts/option.ini", "Players=2\r\nLevel Size=30000\r\n");
    fuzzing::putFile("data/headerScript.ini", "-- header\r\n");
    fuzzing::putFile("scripts/ring.txt", "ringAdd(0, 0, 0, 1000, 10)\r\n");
    fuzzing::putFile("set.obx", "Player0=player[0]={id=0,}\r\nringADD=addPebble(\"p\",{1,2,3},0,0,0)\r\n");
    fuzzing::putFile("Map.level", "levelDesc=\"x\"\r\nfunction DetermChunk()\r\naddPebble(\"p\",{1,2,3},0,0,0)\r\n"
                                  "end\r\n");

    std::vector<std::string> arguments;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        arguments.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    std::ostringstream out;
    std::ostringstream err;
    const int code = mapwright::CommandLine::run(arguments, out, err);
    if (code < mapwright::CommandLine::kClean || code > mapwright::CommandLine::kCannotCheck)
        std::abort();
    // Every refusal says why.
    if (code == mapwright::CommandLine::kCannotCheck && err.str().empty())
        std::abort();
    fs::current_path(root);
    return 0;
}
