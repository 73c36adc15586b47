// Level files read by `mapwright --check`: any text is checked without a crash
// and without running it.
#include "levelfile/LevelCheck.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mapwright::LevelCheck::checkText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
