/*
 * Checks how LuaLexer splits a text, by draining it into short "kind text" strings that a table of
 * cases compares whole. A separate test covers what the lexer gives once the text has run out.
 */
#include "lua4/LuaLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapwright {
namespace {

// Each token as "kind text": n name, k keyword, 1 number, s string, y symbol.
std::vector<std::string> tokens(std::string_view text) {
    // The text of each token is copied into the result.
    LuaLexer lexer(text);
    std::vector<std::string> all;
    // The letters stand in the order of the Kind values, so a change to that enum must be made
    // here too. End stops the loop before it is used as an index.
    for (LuaToken token = lexer.next(); token.kind != LuaToken::Kind::End; token = lexer.next())
        all.push_back(std::string(1, "nk1sy"[static_cast<int>(token.kind)]) + " " + std::string(token.text));
    return all;
}

struct Lexed {
    std::string name;
    std::string text;
    std::vector<std::string> expected;
};

class LuaLexerCases : public ::testing::TestWithParam<Lexed> {};

// Where each token ends and what kind it is, as the game's Lua 4.0 reads the text.
TEST_P(LuaLexerCases, SplitsAsLua4Reads) {
    EXPECT_EQ(tokens(GetParam().text), GetParam().expected);
}

// Comments and blanks give no token: after "--[[ d" the next line is read as code, so its "]]"
// comes out as two symbols. "7..8" stays one number, while "a..b" splits at the "..".
INSTANTIATE_TEST_SUITE_P(
    Lua4, LuaLexerCases,
    ::testing::Values(
        Lexed{"Lua5WordsAreNames", "local true, goto = nil", {"k local", "n true", "y ,", "n goto", "y =", "k nil"}},
        Lexed{"CommentsRunToTheLineEndBlockOpenerToo",
              "a -- b\nc --[[ d\ne ]]\r\nf",
              {"n a", "n c", "n e", "y ]", "y ]", "n f"}},
        Lexed{"LongStringsNest", "[[a [[b]] c]] d", {"s [[a [[b]] c]]", "n d"}},
        Lexed{"LongStringWithLevelEndsAtItsOwnLevel", "[==[ ]] ]=] ]==] e", {"s [==[ ]] ]=] ]==]", "n e"}},
        Lexed{"ShortStringGoesOnAfterABackslashAtALineEnd",
              "\"a\\\r\nb\" 'c\\'d' e",
              {"s \"a\\\r\nb\"", "s 'c\\'d'", "n e"}},
        Lexed{"ShortStringLeftOpenEndsAtItsLine", "\"abc\nd", {"s \"abc", "n d"}},
        Lexed{"NumbersTakeLettersGluedToThem",
              "3.5e-2 .5 12ab 0x1Fp2 7..8",
              {"1 3.5e-2", "1 .5", "1 12ab", "1 0x1Fp2", "1 7..8"}},
        Lexed{"SymbolsOfSeveralCharacters",
              "a..b...c~=d==e<=f>=g::h//i<<j%k",
              {"n a", "y ..", "n b", "y ...", "n c", "y ~=", "n d", "y ==", "n e", "y <=", "n f", "y >=", "n g",
               "y ::", "n h", "y //", "n i", "y <<", "n j", "y %", "n k"}}),
    [](const auto& test) { return test.param.name; });

TEST(LuaLexer, TheEndComesAgainAndAgainAtTheTextsEnd) {
    LuaLexer lexer("x -- done");
    EXPECT_EQ(lexer.next().text, "x");
    for (int i = 0; i < 2; ++i) {
        const LuaToken end = lexer.next();
        EXPECT_EQ(end.kind, LuaToken::Kind::End);
        // The text is nine characters long, so End stands just past the last one, after the
        // comment.
        EXPECT_EQ(end.offset, 9u);
    }
}

} // namespace
} // namespace mapwright
