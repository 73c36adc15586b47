// Whole numbers typed by the user: a number or the invalid-integer error, and
// a number written back reads as itself.
#include "platform/Error.h"
#include "platform/WholeNumber.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = platform::tryParseInt(text);
    try {
        if (platform::parseInt(text) != value.value_or(0) || !value)
            std::abort();
    } catch (const platform::Error&) {
        if (value)
            std::abort();
    }
    if (value && platform::parseInt(std::to_string(*value)) != *value)
        std::abort();
    return 0;
}
