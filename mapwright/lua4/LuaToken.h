#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mapwright {

// One token of a level script, as the Lua lexer sees it.
struct LuaToken {
    enum class Kind : std::uint8_t { Name, Keyword, Number, String, Symbol, End };

    Kind kind = Kind::End;
    std::string_view text;
    // The token's first byte in the script.
    std::size_t offset = 0;

    bool is(std::string_view symbol) const {
        return (kind == Kind::Symbol || kind == Kind::Keyword) && text == symbol;
    }
};

} // namespace mapwright
