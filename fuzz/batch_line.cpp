// Batch lines as wincmd reads them: percent expansion, separators and
// redirections, words, and a started program's arguments.
#include "platform/interpreter/CommandLine.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    using namespace platform::wincmd;
    for (const SimpleCommand& command : splitLine(expandPercents(line, {"batch", "first"}))) {
        splitWords(command.text);
        splitCommandName(command.text);
    }
    windowsArguments(line);
    toHost(line);
    return 0;
}
