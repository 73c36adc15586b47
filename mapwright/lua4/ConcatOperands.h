#pragma once

#include "lua4/LuaToken.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mapwright {

// Lua 4 writes a number joined into a text as "%.14g" ("4/2" gives "2"),
// Lua 5.4 as a float ("2.0"). Each operand of ".." is put inside
// __lua4text(...), which turns a number into text as Lua 4 does. Operands are
// found as Lua parses them: everything that binds tighter than "..".
class ConcatOperands {
public:
    // The function a runner defines to turn an operand into text.
    static constexpr std::string_view kTextHelper = "__lua4text";

    // A text to insert at an offset of the script.
    using Insertion = std::pair<std::size_t, std::string_view>;

    // Adds the texts to insert for every operand of ".." among the tokens, in
    // the order of their offsets. An operand between two ".." is wrapped
    // twice; its words go in order.
    static void wrap(const std::vector<LuaToken>& tokens, std::vector<Insertion>& insertions);

    // The script with the insertions made, in a text of `capacity` bytes.
    static std::string insert(std::string_view script, const std::vector<Insertion>& insertions,
                              std::size_t capacity);
};

} // namespace mapwright
