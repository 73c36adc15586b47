// Level files opened by "Open .level" and `mapwright --open`: any text runs in
// the sandbox and maps back, or is refused with a message; never a crash, a
// hang or a file touched. The memory limit is the real one; the instruction
// limit a tenth of it and the processor time 2 s, so that a level that runs to
// either limit under both sanitizers on a busy machine still ends well inside
// ./dev fuzz's timeout.
#include "levelfile/LevelReader.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mapwright::SandboxLimits limits{20'000'000, mapwright::SandboxLimits{}.memoryBytes};
    limits.processorSeconds = 2.0;
    try {
        const auto level = mapwright::LevelReader::read(
            "Fuzz.level", std::string_view(reinterpret_cast<const char*>(data), size), std::nullopt, limits);
        for (const auto& row : level.rows)
            if (row.find('=') == std::string::npos)
                __builtin_trap(); // every row has its key
    } catch (const mapwright::LevelReadError&) {
    }
    return 0;
}
