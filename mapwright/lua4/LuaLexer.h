#pragma once

#include "lua4/LuaToken.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace mapwright {

// Splits a level script into tokens as the game's Lua 4.0 reads it: "--"
// comments run to the line's end ("--[[" too), "[[ ]]" strings nest, "true",
// "false" and "goto" are names, "%" marks an upvalue. It notes the lexical
// forms only Lua 5 reads (//, bitwise operators, #, hexadecimal numbers,
// "[=[" strings, labels, <const>), lexing them as Lua 5.4 does so the rest of
// the text reads on. Linear in the text; malformed text ends a token where
// Lua would complain.
class LuaLexer {
public:
    struct Finding {
        std::size_t offset;
        std::string_view what;
        // False for text that neither Lua reads, where Lua 5.4 alone would
        // read past it: "what" says all.
        bool lua5 = true;
    };

    explicit LuaLexer(std::string_view text) : text_(text) {}

    // The next token; Kind::End at the end of the text, again and again.
    LuaToken next();

    const std::vector<Finding>& findings() const { return findings_; }

private:
    void skipBlanksAndComments();
    // Length of the opening long bracket "[==[" at pos, or 0; level set to its "=" count.
    std::size_t longBracket(std::size_t pos, std::size_t& level) const;
    void skipLongText(std::size_t level);
    // Lua 4's "[[ ]]", in which each "[[" needs its own "]]"; false when the
    // text ends first.
    bool skipNestedLongText();
    bool opensLabel(std::size_t pos) const;
    void lua5Only(std::size_t offset, std::string_view what) {
        findings_.push_back({offset, what});
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    // Where the last token was a "<", which after a local's name starts an
    // attribute: <const> or <close>.
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t lessAt_ = kNone;
    std::vector<Finding> findings_;
};

} // namespace mapwright
