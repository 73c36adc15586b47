#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Parses a whole number the way the original toolkit did: optional leading
// blanks, an optional sign, decimal digits, within the range of a signed
// 32-bit integer. Anything else is nullopt.
std::optional<std::int32_t> tryParseInt(std::string_view text);

// As tryParseInt, but throws Error "'%s' is not a valid integer value".
std::int32_t parseInt(std::string_view text);

} // namespace platform
