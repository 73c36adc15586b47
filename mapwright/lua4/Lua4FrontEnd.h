#pragma once

#include "lua4/LuaLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

// The game reads levels with Lua 4.0; we have Lua 5.4. This front end turns a
// level's Lua 4 text into Lua 5.4 text that the 5.4 parser reads as the game
// reads the original, token by token, so every token stays on its line and
// Lua's messages name the level's own lines. Both the check and the reader go
// through it.
//
// What it rewrites:
// - "%name" (an upvalue) becomes "name": Lua 4 has no "%" operator.
// - "for k, v in t do" becomes "for k, v in __lua4for(t) do".
// - "--[[" is a line comment; the "[" is blanked so Lua 5.4 reads it so too.
// - "true", "false" and "goto" are names: "__lua4_true" and so on as
//   variables, ["true"] as fields ("t.true", "{true = 1}").
// - A vararg function "function f(a, ...)" gets "local arg = __lua4arg(...)"
//   right after its ")", on the same line.
// - Nested "[[ [[ ]] ]]" strings get a long bracket level; escapes Lua 4
//   takes as the plain letter ("\q", "\x", "\z") lose the backslash. One
//   that never ends, which Lua 5.4 would end at an inner "]]", gets an
//   opening nothing closes, and is listed.
// - Tables Lua 4 reads and Lua 5.4 does not: "{;" and ",;".
//
// What it does not do: the Lua 4 globals and number-to-text rules are the
// runner's. The runner defines the two helpers the text may call (see
// kForHelper, kArgHelper); Lua 4 also refuses to read an outer function's
// local without "%", which is not checked here.
//
// Forms only Lua 5 reads, which the game refuses (goto, //, bitwise
// operators, #, "for k in", "..." as a value, local function, mixed table
// constructors, ...), are left as they are and listed as findings.
class Lua4FrontEnd {
public:
    // for k, v in __lua4for(t): next, t, nil for a table; an error otherwise.
    static constexpr std::string_view kForHelper = "__lua4for";
    // local arg = __lua4arg(...): the extra arguments as a table with n.
    static constexpr std::string_view kArgHelper = "__lua4arg";
    // "true", "false" and "goto" as variables are these names with the prefix.
    static constexpr std::string_view kNamePrefix = "__lua4_";

    struct Translation {
        // The Lua 5.4 text, each token on the line it had.
        std::string text;
        // Forms the game's Lua refuses, at offsets of the Lua 4 text, in order.
        std::vector<LuaLexer::Finding> lua5Only;
        bool callsForHelper = false;
        bool callsArgHelper = false;
    };

    static Translation translate(std::string_view lua4);
};

} // namespace mapwright
