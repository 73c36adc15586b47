#include "levelfile/StandInCall.h"

#include <lua.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mapwright {
namespace {

using Argument = StandInCall::Argument;
using Type = Argument::Type;

int checkFirst(lua_State* lua) {
    const auto* argument = static_cast<const Argument*>(lua_touserdata(lua, lua_upvalueindex(1)));
    StandInCall::check(lua, "f", 1, *argument);
    return 0;
}

// What f(arguments) on a level's first line says when f checks its first
// argument; empty when it takes it.
std::string verdict(Argument argument, const std::string& arguments) {
    lua_State* lua = luaL_newstate();
    lua_pushlightuserdata(lua, &argument);
    lua_pushcclosure(lua, checkFirst, 1);
    lua_setglobal(lua, "f");
    std::string said;
    const std::string call = "f(" + arguments + ")";
    if (luaL_loadbufferx(lua, call.data(), call.size(), "=Map.level", "t") != LUA_OK ||
        lua_pcall(lua, 0, 0, 0) != LUA_OK)
        said = lua_tostring(lua, -1);
    lua_close(lua);
    return said;
}

// What each kind of argument takes, as the game takes it, and what it says of the rest.
TEST(StandInCall, EachArgumentTakesWhatTheGameTakes) {
    struct Case {
        Argument argument;
        std::string arguments;
        std::string said;
    };
    const std::vector<Case> cases{
        {{Type::Text}, "\"name\"", ""},
        // A number for a name, as Lua 4 converts it.
        {{Type::Text}, "5", ""},
        {{Type::Text}, "{}", "Map.level:1: f: argument 1 must be a string, not table"},
        {{Type::Text}, "", "Map.level:1: f: argument 1 must be a string, not no value"},
        {{Type::Text, true}, "", ""},
        // nil is not leaving it out.
        {{Type::Text, true}, "nil", "Map.level:1: f: argument 1 must be a string, not nil"},
        {{Type::Number}, "\"5\"", "Map.level:1: f: argument 1 must be a number, not string"},
        {{Type::Position}, "{1, 2, 3, 4}", ""},
        {{Type::Position}, "5", "Map.level:1: f: argument 1 must be a table of three numbers, not number"},
        {{Type::Position}, "{1, 2}", "Map.level:1: f: argument 1 must be a table of three numbers"},
        {{Type::Position}, "{1, 2, \"3\"}", "Map.level:1: f: argument 1 must be a table of three numbers"},
        {{Type::Table}, "\"x\"", "Map.level:1: f: argument 1 must be a table, not string"},
        {{Type::Any, true}, "nil", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(verdict(c.argument, c.arguments), c.said) << "f(" << c.arguments << ")";
}

} // namespace
} // namespace mapwright
