#include "document/StatementLines.h"

#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

TEST(StatementLines, JoinsLinesOutsideStringsWithOneBlankAndDropsComments) {
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"one line -- stays as it is", "one line -- stays as it is", true},
        {"player[0] = {\r\n    id = 0,\r\n    name = \"\", -- host\r\n}", "player[0] = { id = 0, name = \"\", }",
         true},
        {"ringAdd(1,2,3,\r\n\r\n\t5000,10)\r\n", "ringAdd(1,2,3, 5000,10)\r\n", true},
        {"f(\"a -- not a comment\",\n'b\\'',\r 2)", "f(\"a -- not a comment\", 'b\\'', 2)", true},
        {"f(\"[[\",\n[[x]]) --[[ a Lua 4 line comment\n, 3)", "f(\"[[\", [[x]]) , 3)", true},
        {"local s = [[two\r\nlines]]", "local s = [[two\r\nlines]]", false},
        {"local s = [==[a ]] b\nc]==]", "local s = [==[a ]] b\nc]==]", false},
        {"local s = \"go \\\r\non\"", "local s = \"go \\\r\non\"", false},
    };
    for (const auto& [text, joined, whole] : cases) {
        const auto result = StatementLines::join(text);
        EXPECT_EQ(result.text, joined) << text;
        EXPECT_EQ(result.whole, whole) << text;
    }
}

TEST(StatementLines, TellsWhenALineEndsInsideAString) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"local s = [[open", true},         {"local s = [==[open ]]", true},
        {"local s = [[closed]]", false},    {"f(\"go \\", true},
        {"f(\"unfinished", false},          {"x = 1 -- [[ in a comment", false},
        {"t = \"[[\" .. 'x'", false},       {"ringAdd(1,2,3,", false},
    };
    for (const auto& [text, inside] : cases)
        EXPECT_EQ(StatementLines::endsInsideString(text), inside) << text;
    // What opened it, so a following line reads on from there.
    EXPECT_EQ(StatementLines::openStringAtEnd("x = [==[a"), "[==[");
    EXPECT_EQ(StatementLines::openStringAtEnd("f('go \\"), "'");
    EXPECT_EQ(StatementLines::openStringAtEnd("[[" + std::string("still ]=] open")), "[[");
    EXPECT_EQ(StatementLines::openStringAtEnd("[[" + std::string("closed]] x = \"")), "");
}

} // namespace
} // namespace mapwright
