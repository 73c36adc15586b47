#include "lua4/ConcatOperands.h"
#include "lua4/LuaLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapwright {
namespace {

// The text with every operand of ".." wrapped.
std::string wrapped(std::string_view text) {
    std::vector<LuaToken> tokens;
    LuaLexer lexer(text);
    for (LuaToken token = lexer.next(); token.kind != LuaToken::Kind::End; token = lexer.next())
        tokens.push_back(token);
    std::vector<ConcatOperands::Insertion> insertions;
    ConcatOperands::wrap(tokens, insertions);
    return ConcatOperands::insert(text, insertions, text.size());
}

// Each operand is everything that binds tighter than "..", as Lua parses it.
TEST(ConcatOperands, WrapsEachOperandAsLuaParsesIt) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"x = a + b", "x = a + b"},
        {"x = a .. b", "x = __lua4text(a) .. __lua4text(b)"},
        {"x = 1 + 2 .. 3 * 4 ^ 5", "x = __lua4text(1 + 2) .. __lua4text(3 * 4 ^ 5)"},
        {"x = -a .. b - -c", "x = __lua4text(-a) .. __lua4text(b - -c)"},
        {"x = a .. -b", "x = __lua4text(a) .. __lua4text(-b)"},
        {"x = not a .. b", "x = __lua4text(not a) .. __lua4text(b)"},
        {"x = a == b .. c and d", "x = a == __lua4text(b) .. __lua4text(c) and d"},
        {"x = f(1)[2].y:z() .. t.u", "x = __lua4text(f(1)[2].y:z()) .. __lua4text(t.u)"},
        {"x = f\"s\" .. g{1}", "x = __lua4text(f\"s\") .. __lua4text(g{1})"},
        // The operand between two ".." is wrapped for each.
        {"x = \"a\" .. b .. \"c\"",
         "x = __lua4text(\"a\") .. __lua4text(__lua4text(b)) .. __lua4text(\"c\")"},
        {"x = (a .. b) .. c", "x = __lua4text((__lua4text(a) .. __lua4text(b))) .. __lua4text(c)"},
        // A bracket left open ends nothing: the operands around it are still found.
        {"x = f(a .. b", "x = f(__lua4text(a) .. __lua4text(b)"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(wrapped(text), expected) << text;
}

} // namespace
} // namespace mapwright
