#include "levelfile/ConstantWriter.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mapwright {
namespace {

struct StateCloser {
    void operator()(lua_State* lua) const { lua_close(lua); }
};

// A state holding the value of `expression` on its stack.
std::unique_ptr<lua_State, StateCloser> valueOf(const std::string& expression) {
    std::unique_ptr<lua_State, StateCloser> lua(luaL_newstate());
    luaL_openlibs(lua.get());
    EXPECT_EQ(luaL_dostring(lua.get(), ("return " + expression).c_str()), LUA_OK) << expression;
    return lua;
}

// The constant written is the one that gives the value again, numbers as Lua 4 writes them.
TEST(ConstantWriter, WritesTheConstantThatGivesTheValueAgain) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"7", "7"},
        {"-7", "-7"},
        {"4 / 2", "2"},
        {"0.1", "0.1"},
        {"999999999999999", "999999999999999"},
        {"1000000000000000", "1e+15"},
        {"1 / 0", "inf"},
        {"true", "true"},
        {"nil", "nil"},
        {"print", "function"},
        {"\"a\\\"b\\\\c\\n\\r\\t.\"", "\"a\\\"b\\\\c\\n\\r\\9.\""},
        {"{}", "{}"},
        {"{1, 2, 3}", "{1, 2, 3}"},
        // The sequence first, then the other entries in the order of their written keys.
        {"{x = 1, [2] = \"b\", 1}", "{1, \"b\", [\"x\"] = 1}"},
        {"{b = 1, a = 2, [10] = 3, [true] = 4}", "{[\"a\"] = 2, [\"b\"] = 1, [10] = 3, [true] = 4}"},
        {"{{1}, {x = {}}}", "{{1}, {[\"x\"] = {}}}"},
        // Nesting deeper than nine tables is cut.
        {"{{{{{{{{{{1}}}}}}}}}}", std::string(9, '{') + "{...}" + std::string(9, '}')},
    };
    for (const auto& [expression, expected] : cases) {
        const auto lua = valueOf(expression);
        ConstantWriter writer(lua.get(), 1 << 20, 1 << 20);
        std::string out;
        EXPECT_TRUE(writer.append(out, -1)) << expression;
        EXPECT_EQ(out, expected) << expression;
        EXPECT_EQ(writer.stop(), ConstantWriter::Stop::None) << expression;
    }
}

// Each value costs kInstructionsPerValue and each byte of text one; the writer
// stops at the first value or text past what it may spend.
TEST(ConstantWriter, StopsWhereItsTextOrWorkRunsOut) {
    const auto lua = valueOf("{1, 2, 3}");
    ConstantWriter plenty(lua.get(), 100, 100);
    std::string out;
    ASSERT_TRUE(plenty.append(out, -1));
    EXPECT_EQ(plenty.instructionsSpent(), 4 * ConstantWriter::kInstructionsPerValue + out.size());

    struct Case {
        std::size_t bytes;
        std::uint64_t instructions;
        ConstantWriter::Stop stop;
    };
    for (const Case& c : {Case{out.size() - 1, 100, ConstantWriter::Stop::Memory},
                          Case{100, plenty.instructionsSpent() - 1, ConstantWriter::Stop::Time}}) {
        ConstantWriter writer(lua.get(), c.bytes, c.instructions);
        std::string cut;
        EXPECT_FALSE(writer.append(cut, -1));
        EXPECT_EQ(writer.stop(), c.stop);
        EXPECT_LT(cut.size(), out.size());
    }
}

} // namespace
} // namespace mapwright
