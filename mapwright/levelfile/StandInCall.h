#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct lua_State;

namespace mapwright {

// What a stand-in for one of the game's functions reads of its call: its
// arguments, each checked for what the game takes, and the level's line that
// made the call. A wrong argument is a Lua error naming the call, the argument
// and what it got ("addPoint: argument 2 must be a table of three numbers, not
// number"); Lua puts the level's line in front of it.
class StandInCall {
public:
    struct Argument {
        enum class Type : std::uint8_t {
            // A string, or a number, which the game takes for a name as Lua 4 converts it.
            Text,
            Number,
            // A table whose first three entries are numbers.
            Position,
            Table,
            Any,
        };
        Type type;
        // May be left out; nil is not leaving it out.
        bool optional = false;
    };

    static void check(lua_State* lua, const char* function, int index, Argument argument);
    static double number(lua_State* lua, const char* function, int index);
    static void needString(lua_State* lua, const char* function, int index);
    static std::array<double, 3> position(lua_State* lua, const char* function, int index);

    // The level's line that called the stand-in, or the line it last started
    // when a library function called it.
    static std::size_t line(lua_State* lua);

private:
    [[noreturn]] static void wrongArgument(lua_State* lua, const char* function, int index,
                                           const char* expected);
};

} // namespace mapwright
