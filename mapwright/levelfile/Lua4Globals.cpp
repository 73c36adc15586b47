/*
 * Gives a Lua 5 state the global functions a Lua 4 level calls. Some are library functions under
 * their old names, some are native functions that change arguments or results on the way (angles
 * in degrees, numbers as Lua 4 text), and the rest come from a prelude written in Lua. Wrappers
 * hold the library function they call as upvalue 1, so a level that reassigns the global does not
 * break them. getn and strfind also charge the SandboxLimiter for the work done inside one call.
 */
#include "levelfile/Lua4Globals.h"

#include "levelfile/ConstantWriter.h"
#include "levelfile/SandboxLimiter.h"
#include "lua4/ConcatOperands.h"
#include "lua4/Lua4FrontEnd.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <string_view>

namespace mapwright {
namespace {

double radians(lua_State* lua, int index) {
    return luaL_checknumber(lua, index) * std::numbers::pi / 180.0;
}
double degreesOf(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
// F is a template argument, so each instance is a plain C function that Lua can register without
// an upvalue. The argument is converted before the call: sin(90) gives 1.
template <double (*F)(double)>
int inDegrees(lua_State* lua) {
    lua_pushnumber(lua, F(radians(lua, 1)));
    return 1;
}
// Here the result is converted instead of the argument: asin(1) is pi/2, returned as 90.
template <double (*F)(double)>
int toDegrees(lua_State* lua) {
    lua_pushnumber(lua, degreesOf(F(luaL_checknumber(lua, 1))));
    return 1;
}
int atan2Degrees(lua_State* lua) {
    lua_pushnumber(lua, degreesOf(std::atan2(luaL_checknumber(lua, 1), luaL_checknumber(lua, 2))));
    return 1;
}
// Returns two values, mantissa then exponent: frexp(8) gives 0.5 and 4, since 8 = 0.5 * 2^4.
int frexp(lua_State* lua) {
    int exponent = 0;
    lua_pushnumber(lua, std::frexp(luaL_checknumber(lua, 1), &exponent));
    lua_pushinteger(lua, exponent);
    return 2;
}
int ldexp(lua_State* lua) {
    // Clamped as a double, because casting a value outside int's range is undefined. The bounds
    // lie far beyond any exponent a double can have, so finite results stay the same.
    const double exponent = std::clamp(luaL_checknumber(lua, 2), -100000.0, 100000.0);
    lua_pushnumber(lua, std::ldexp(luaL_checknumber(lua, 1), static_cast<int>(exponent)));
    return 1;
}

// Lua 4's getn: the field n when it is a number, else the largest whole
// index that holds a value.
int getn(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    lua_pushliteral(lua, "n");
    if (lua_rawget(lua, 1) == LUA_TNUMBER)
        return 1;
    // Takes off the n that was no number, so that the nil pushed below starts the traversal.
    lua_pop(lua, 1);
    lua_Number largest = 0;
    std::uint64_t entries = 0;
    lua_pushnil(lua);
    while (lua_next(lua, 1)) {
        ++entries;
        // The exact type is tested because lua_tonumber would turn a string key such as "10" into
        // a number in place, which confuses lua_next. With values at 1 and 5 only, the result is
        // 5.
        if (lua_type(lua, -2) == LUA_TNUMBER && lua_tonumber(lua, -2) > largest)
            largest = lua_tonumber(lua, -2);
        // Only the value goes; lua_next needs the key left on top to find the next entry.
        lua_pop(lua, 1);
    }
    SandboxLimiter::of(lua).chargeWork(lua, entries);
    // An empty table gives 0. The upper cap keeps a huge key such as 1e300 within what the cast to
    // an integer can hold.
    lua_pushinteger(lua, static_cast<lua_Integer>(std::clamp(largest, 0.0, 2e9)));
    return 1;
}

// A number as Lua 4 turns it into text ("2", not "2.0").
void pushText(lua_State* lua, int index) {
    ConstantWriter::NumberText text;
    ConstantWriter::writeNumber(text, lua, index);
    lua_pushstring(lua, text.data());
}

int tostringLua4(lua_State* lua) {
    // A call without an argument is an error, while an explicit nil passes and reads "nil".
    luaL_checkany(lua, 1);
    if (lua_type(lua, 1) == LUA_TNUMBER) {
        pushText(lua, 1);
        return 1;
    }
    luaL_tolstring(lua, 1, nullptr);
    return 1;
}

// Stands around each operand of "..": numbers read as Lua 4 writes them.
int concatOperand(lua_State* lua) {
    // Tests the type itself, not whether the value converts, so the string "2.0" keeps its text
    // while the number 2.0 becomes "2".
    if (lua_type(lua, 1) == LUA_TNUMBER)
        pushText(lua, 1);
    else
        lua_settop(lua, 1);
    return 1;
}

// format as Lua 4 has it: whole-number conversions truncate the number, and a
// number given for %s reads as Lua 4 writes it.
int formatLua4(lua_State* lua) {
    std::size_t length = 0;
    const char* format = luaL_checklstring(lua, 1, &length);
    const std::string_view text(format, length);
    // Stack index of the argument last used. It starts at the format itself and is raised at each
    // conversion, so the first one looks at index 2.
    int argument = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        // "%%" takes no argument, so the count must not move; otherwise all later conversions
        // would look at the wrong one.
        if (++i < text.size() && text[i] == '%')
            continue;
        // Skips flags, width and precision, so that "%-5.2f" is judged by its "f".
        while (i < text.size() && std::strchr("-+ #0123456789.", text[i]))
            ++i;
        if (i >= text.size())
            break;
        ++argument;
        if (lua_type(lua, argument) != LUA_TNUMBER)
            continue;
        const char conversion = text[i];
        if (std::strchr("dicouxX", conversion)) {
            const double value = std::trunc(lua_tonumber(lua, argument));
            // The bounds lie just inside the 64-bit range (about 9.22e18), which keeps the cast
            // defined. A larger number, an infinity or a NaN fails the test and reaches the
            // library's format unchanged. Within them, 2.7 for %d becomes 2, where Lua 5 would
            // raise an error.
            if (value > -9.2e18 && value < 9.2e18) {
                lua_pushinteger(lua, static_cast<lua_Integer>(value));
                lua_replace(lua, argument);
            }
        } else if (conversion == 's') {
            pushText(lua, argument);
            lua_replace(lua, argument);
        }
    }
    // Puts the library's format below the arguments, which were replaced in place and so still
    // match their conversions.
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

// strfind: plain texts always; patterns only where matching stays short
// (a pattern can otherwise run for ages inside one call).
int strfind(lua_State* lua) {
    std::size_t length = 0, patternLength = 0;
    luaL_checklstring(lua, 1, &length);
    const char* pattern = luaL_checklstring(lua, 2, &patternLength);
    const std::string_view needle(pattern, patternLength);
    // A text without any pattern character matches the same either way, so it may take the plain
    // search even when the level did not ask for it.
    const bool plain = lua_toboolean(lua, 4) || needle.find_first_of("^$*+?.([%-") == std::string_view::npos;
    if (!plain) {
        const auto repeats = std::count_if(needle.begin(), needle.end(),
                                           [](char c) { return c == '*' || c == '+' || c == '-' || c == '?'; });
        if (length > 1024 || repeats > 1)
            luaL_error(lua, "strfind: a pattern with more than one repetition, or on a text of more than 1024 "
                            "bytes, is not run here; give plain text");
    }
    // A repetition can try every length at every start: the text's length
    // squared, times the pattern.
    const std::uint64_t tries = plain ? length + 1 : (length + 1) * (length + 1);
    // Charged before the search, since nothing can interrupt it once it runs. For a text of 100
    // bytes and a pattern of 4, a plain search costs 101 * 5 / 16 = 31, a pattern 101 * 101 * 5 /
    // 4 = 12751.
    SandboxLimiter::of(lua).chargeWork(lua, tries * (patternLength + 1) / (plain ? 16 : 4));
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    // Fixes the stack at find, text, pattern, start and plain flag: missing arguments become nil
    // and surplus ones are dropped, so index 5 exists to be replaced below.
    lua_settop(lua, 5);
    if (plain) {
        lua_pushboolean(lua, 1);
        lua_replace(lua, 5);
    }
    lua_call(lua, 4, LUA_MULTRET);
    // The call has consumed the function and its arguments, so what is left on the stack is
    // exactly the results: positions and captures, or nil.
    return lua_gettop(lua);
}

// The iterator of a Lua 4 loop over a table; anything else passes unchanged.
int lua4For(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TTABLE)
        return lua_gettop(lua);
    lua_settop(lua, 1);
    // Builds the three values a Lua 5 generic for expects: next, the table, and nil as the first
    // key.
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_pushnil(lua);
    return 3;
}

// random(), random(n), random(m, n) as Lua 4 had them, whole bounds taken down.
int random(lua_State* lua) {
    // Counted before the function is pushed. The converted bounds go above it, so the originals
    // keep indexes 1 and 2 while the loop reads them.
    const int arguments = lua_gettop(lua);
    lua_pushvalue(lua, lua_upvalueindex(1));
    for (int i = 1; i <= arguments && i <= 2; ++i) {
        const double bound = std::floor(luaL_checknumber(lua, i));
        // 2^63 itself has no integer form; converting it would be undefined.
        constexpr double kLimit = 9223372036854775808.0;
        // Written as a negated range so that a NaN, for which each comparison is false, is refused
        // too. A bound of 2.9 has become 2 by now, so random(2.9) draws 1 or 2.
        if (!(bound >= -kLimit && bound < kLimit))
            luaL_error(lua, "random: bound %f is out of range", bound);
        lua_pushinteger(lua, static_cast<lua_Integer>(bound));
    }
    lua_call(lua, arguments < 2 ? arguments : 2, 1);
    return 1;
}

// Both helper names are spelled out as literals below; if the front end's constants change, the
// build stops here instead of levels calling a global that does not exist.
static_assert(Lua4FrontEnd::kArgHelper == "__lua4arg", "the prelude defines the front end's helper");
static_assert(ConcatOperands::kTextHelper == "__lua4text", "install() defines the operands' helper");

// Lua 4 globals most simply written in Lua; each keeps the library functions
// it needs, whatever the level later names so.
constexpr std::string_view kLua4Globals = R"lua(
local rawget, rawset, type, floor, select, error, next, unpack, getn, G =
      rawget, rawset, type, math.floor, select, error, next, table.unpack, getn, _G
local mlog, mrandomseed = math.log, math.randomseed
PI = math.pi
function deg(x) return x * 180 / PI end
function rad(x) return x * PI / 180 end
function log10(x) return mlog(x, 10) end
function pow(x, y) return x ^ y end
function randomseed(n) mrandomseed(floor(n)) end
function tinsert(t, ...)
  local count, n = select("#", ...), getn(t)
  local pos, v
  if count < 2 then pos, v = n + 1, ... else pos, v = ...; pos = floor(pos) end
  rawset(t, "n", n + 1)
  for i = n, pos, -1 do rawset(t, i + 1, rawget(t, i)) end
  rawset(t, pos, v)
end
function tremove(t, pos)
  local n = getn(t)
  if n <= 0 then return end
  pos = pos and floor(pos) or n
  local v = rawget(t, pos)
  for i = pos, n - 1 do rawset(t, i, rawget(t, i + 1)) end
  rawset(t, "n", n - 1)
  rawset(t, n, nil)
  return v
end
function foreach(t, f)
  for k, v in next, t do
    local r = f(k, v)
    if r ~= nil then return r end
  end
end
function foreachi(t, f)
  for i = 1, getn(t) do
    local r = f(i, rawget(t, i))
    if r ~= nil then return r end
  end
end
function call(f, args) return f(unpack(args, 1, getn(args))) end
function globals(t)
  if t ~= nil then error("globals: a level cannot replace the table of globals here", 2) end
  return G
end
function getglobal(name) return G[name] end
-- A vararg function's "arg", as the front end has it read: the extra
-- arguments with their count in n.
function __lua4arg(...) return {n = select("#", ...), ...} end
function setglobal(name, value) G[name] = value end
)lua";

// Takes any arguments and returns no values, so a level's print calls run without output.
int nothing(lua_State*) {
    return 0;
}

} // namespace

// Needs the string, math and table libraries and next already in the state, and must run before
// any level code, which could replace them. A failure is raised as a Lua error to the caller.
void Lua4Globals::install(lua_State* lua) {
    // strfind keeps find for the patterns it allows, format keeps format.
    lua_getglobal(lua, LUA_STRLIBNAME);
    lua_getfield(lua, -1, "find");
    // The closure takes find off the stack as its upvalue and setglobal takes the closure, so the
    // string table is on top again for the next getfield.
    lua_pushcclosure(lua, strfind, 1);
    lua_setglobal(lua, "strfind");
    lua_getfield(lua, -1, "format");
    lua_pushcclosure(lua, formatLua4, 1);
    lua_setglobal(lua, "format");
    lua_pop(lua, 1);

    // Reads of the same level give the same random draws.
    lua_getglobal(lua, LUA_MATHLIBNAME);
    lua_getfield(lua, -1, "randomseed");
    lua_pushinteger(lua, 0);
    lua_call(lua, 1, 0);
    // Reads from the library table on top of the stack, so each group of aliases has to stay
    // between its getglobal and its pop.
    const auto alias = [&](const char* from, const char* to) {
        lua_getfield(lua, -1, from);
        lua_setglobal(lua, to);
    };
    for (const char* name : {"floor", "ceil", "sqrt", "abs", "min", "max", "exp", "log"})
        alias(name, name);
    // fmod keeps the sign of the dividend: mod(-5, 3) is -2, where Lua 5's % operator gives 1.
    alias("fmod", "mod");
    lua_getfield(lua, -1, "random");
    lua_pushcclosure(lua, random, 1);
    lua_setglobal(lua, "random");
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_TABLIBNAME);
    alias("sort", "sort");
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_STRLIBNAME);
    alias("len", "strlen");
    alias("sub", "strsub");
    alias("upper", "strupper");
    alias("lower", "strlower");
    alias("rep", "strrep");
    alias("byte", "strbyte");
    alias("char", "strchar");
    lua_pop(lua, 1);
    lua_register(lua, "sin", inDegrees<std::sin>);
    lua_register(lua, "cos", inDegrees<std::cos>);
    lua_register(lua, "tan", inDegrees<std::tan>);
    lua_register(lua, "asin", toDegrees<std::asin>);
    lua_register(lua, "acos", toDegrees<std::acos>);
    lua_register(lua, "atan", toDegrees<std::atan>);
    lua_register(lua, "atan2", atan2Degrees);
    lua_register(lua, "frexp", frexp);
    lua_register(lua, "ldexp", ldexp);
    lua_register(lua, "getn", getn);
    lua_register(lua, "tostring", tostringLua4);
    lua_register(lua, "__lua4text", concatOperand);
    lua_register(lua, "srandom3", nothing);
    lua_register(lua, "print", nothing);
    // Has to come after getn is registered, because the prelude's first statement copies getn and
    // the library functions into locals. Loaded earlier, tinsert, tremove, foreachi and call would
    // hold a nil getn.
    if (luaL_loadbufferx(lua, kLua4Globals.data(), kLua4Globals.size(), "=lua4", "t") != LUA_OK)
        lua_error(lua);
    lua_call(lua, 0, 0);
    // The library's own next, whatever the level later calls by that name.
    lua_getglobal(lua, "next");
    lua_pushcclosure(lua, lua4For, 1);
    lua_setglobal(lua, std::string(Lua4FrontEnd::kForHelper).c_str());
}

} // namespace mapwright
