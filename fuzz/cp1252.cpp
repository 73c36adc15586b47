// Windows-1252 text and host UTF-8: every byte string survives the round trip.
#include "platform/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (platform::cp1252FromUtf8(platform::utf8FromCp1252(bytes)) != bytes)
        std::abort();
    platform::cp1252FromUtf8(bytes); // any host text, valid UTF-8 or not
    return 0;
}
