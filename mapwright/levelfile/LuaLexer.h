#pragma once

#include "LuaToken.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace mapwright {

// Splits a level script into Lua tokens and notes the forms the game's Lua 4
// cannot read although Lua 5.4 can (goto, //, bitwise operators, block
// comments, ...), and the Lua 4 upvalues (%name) that Lua 5.4 cannot read.
// Linear in the text; malformed text ends a token where Lua would complain.
class LuaLexer {
public:
    struct Finding {
        enum class Kind : std::uint8_t { Lua5Only, Upvalue };
        Kind kind;
        std::size_t offset;
        std::string_view what;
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
    bool opensLabel(std::size_t pos) const;
    void lua5Only(std::size_t offset, std::string_view what) {
        findings_.push_back({Finding::Kind::Lua5Only, offset, what});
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
