#pragma once

#include "lua4/LuaLexer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mapwright {

// A level's or a library's Lua 4 as Lua 5.4 runs it: the front end's
// translation, then each operand of ".." made to join as Lua 4 writes numbers.
// Only words are added inside lines, so every line keeps its number. The
// reader and dofilepath both run what this makes.
class Lua4Script {
public:
    // What the caller counts the copies against while they are made; charge
    // throws to stop.
    class Memory {
    public:
        virtual void charge(std::size_t bytes) = 0;
        virtual void release(std::size_t bytes) = 0;

    protected:
        ~Memory() = default;
    };

    struct Runnable {
        std::string text;
        // Tokens and lexer findings of the translated text.
        std::size_t tokens = 0;
        std::size_t findings = 0;
        // The first form the game's Lua refuses that Lua 5.4 would run, at
        // its offset in the Lua 4 text.
        std::optional<LuaLexer::Finding> lua5Only;
    };

    static Runnable runnable(std::string_view lua4, Memory& memory);

    // Why the game's Lua does not read a form the lexer found; the check
    // tells it, the reader refuses with it.
    static std::string refusal(const LuaLexer::Finding& finding);

    // The line (from 1) of an offset, counting CR LF, CR and LF as one break.
    static std::size_t lineOf(std::string_view text, std::size_t offset);
};

} // namespace mapwright
