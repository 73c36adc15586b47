#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mapwright {

// What the Lua 5.4 parser says about a text it refuses.
struct LuaCompileError {
    // 1-based line Lua names; 0 when it names none (out of memory).
    std::size_t line = 0;
    // Lua's message without the chunk name and line.
    std::string message;
};

// Compiles the text as a Lua 5.4 chunk without running it: parser only,
// text chunks only (a precompiled chunk is refused), memory capped. Nothing
// when it compiles.
std::optional<LuaCompileError> compileLua(std::string_view text);

} // namespace mapwright
