#pragma once

#include "levelfile/LuaCompile.h"

#include <optional>
#include <string_view>

namespace mapwright {

// What would make Lua's parser slow or deep, found in a Lua 5.4 text before
// the parser reads it, with the line where it is. The parser walks a list of
// jumps once for each branch it adds: an "if" with thousands of "elseif", or
// an expression of thousands of "and" and "or", takes it the square of that
// many steps. Nesting deeper than its C stack allows it refuses without a
// line. Nothing a level needs comes near either limit.
class ParseBounds {
public:
    static constexpr std::size_t kMaxBranches = 200;
    static constexpr std::size_t kMaxDepth = 100;

    // The first place past a limit; nothing when there is none. Linear in
    // the text, and keeps only the open brackets and blocks.
    static std::optional<LuaCompileError> check(std::string_view text);
};

} // namespace mapwright
