/*
 * Tests the arguments of a Lua call by their actual type, so Lua's own conversion between strings
 * and numbers is not applied unasked. check() picks the test for a declared type and hands
 * positions to position(); a mismatch raises a Lua error, which leaves the calling function at
 * once. line() works apart from these and finds the line that made the call.
 */
#include "levelfile/StandInCall.h"

#include "levelfile/SandboxLimiter.h"

#include <lua.hpp>

#include <algorithm>
#include <cstdlib>

namespace mapwright {
namespace {

using Arg = StandInCall::Argument::Type;

const char* expected(Arg type) {
    switch (type) {
    case Arg::Text:
        return "a string";
    case Arg::Number:
        return "a number";
    case Arg::Position:
        return "a table of three numbers";
    case Arg::Table:
        return "a table";
    case Arg::Any:
        break;
    }
    return "a value";
}

} // namespace

// The index is both printed and looked up on the stack, so it must be the argument's own position;
// an absent argument is reported as "no value".
void StandInCall::wrongArgument(lua_State* lua, const char* function, int index, const char* expected) {
    luaL_error(lua, "%s: argument %d must be %s, not %s", function, index, expected,
               luaL_typename(lua, index));
    std::abort(); // luaL_error does not return
}

double StandInCall::number(lua_State* lua, const char* function, int index) {
    // The text "5" is refused here, though lua_tonumber would convert it.
    if (lua_type(lua, index) != LUA_TNUMBER)
        wrongArgument(lua, function, index, "a number");
    return lua_tonumber(lua, index);
}

void StandInCall::needString(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TSTRING)
        wrongArgument(lua, function, index, "a string");
}

std::array<double, 3> StandInCall::position(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TTABLE)
        wrongArgument(lua, function, index, "a table of three numbers");
    std::array<double, 3> values{};
    for (int i = 0; i < 3; ++i) {
        // The raw read runs no metamethod, and each number is popped before the next read, so the
        // stack ends as it began. Entries past the third are ignored.
        if (lua_rawgeti(lua, index, i + 1) != LUA_TNUMBER)
            luaL_error(lua, "%s: argument %d must be a table of three numbers", function, index);
        values[static_cast<std::size_t>(i)] = lua_tonumber(lua, -1);
        lua_pop(lua, 1);
    }
    return values;
}

void StandInCall::check(lua_State* lua, const char* function, int index, Argument argument) {
    const int type = lua_type(lua, index);
    // An explicit nil has the type LUA_TNIL, so it goes on to the tests below.
    if (argument.optional && type == LUA_TNONE)
        return;
    switch (argument.type) {
    case Arg::Text:
        if (type != LUA_TSTRING && type != LUA_TNUMBER)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Number:
        if (type != LUA_TNUMBER)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Position:
        position(lua, function, index);
        return;
    case Arg::Table:
        if (type != LUA_TTABLE)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Any:
        return;
    }
}

std::size_t StandInCall::line(lua_State* lua) {
    lua_Debug debug;
    if (lua_getstack(lua, 1, &debug) && lua_getinfo(lua, "l", &debug) && debug.currentline > 0)
        return static_cast<std::size_t>(debug.currentline);
    // Called from a library function (pcall(dofilepath, ...)): the line the level last started.
    return static_cast<std::size_t>(std::max(0, SandboxLimiter::of(lua).line()));
}

} // namespace mapwright
