#include "levelfile/CountedLibrary.h"

#include "levelfile/SandboxLimiter.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace mapwright {
namespace {

// Work done without running Lua instructions (a loop over a table, a repeated
// string) counts against the level's instruction limit.
void chargeWork(lua_State* lua, std::uint64_t steps) {
    SandboxLimiter::of(lua).chargeWork(lua, steps);
}

// Steps from `first` to `last`, both counted, without overflow; 0 when empty.
std::uint64_t span(lua_Integer first, lua_Integer last) {
    if (first > last)
        return 0;
    const auto gap = static_cast<lua_Unsigned>(last) - static_cast<lua_Unsigned>(first);
    return gap == ~lua_Unsigned{0} ? gap : gap + 1;
}

// Steps of a loop that walks from `from` up or down to `to`, `to` left out.
std::uint64_t between(lua_Integer from, lua_Integer to) {
    return to > from ? static_cast<lua_Unsigned>(to) - static_cast<lua_Unsigned>(from) : 0;
}

lua_Integer lengthOf(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    return luaL_len(lua, 1);
}

// table.insert(list, [pos,] value)
int insert(lua_State* lua) {
    const lua_Integer firstEmpty =
        static_cast<lua_Integer>(static_cast<lua_Unsigned>(lengthOf(lua)) + 1u);
    lua_Integer pos = firstEmpty;
    switch (lua_gettop(lua)) {
    case 2:
        break;
    case 3:
        pos = luaL_checkinteger(lua, 2);
        luaL_argcheck(lua, static_cast<lua_Unsigned>(pos) - 1u < static_cast<lua_Unsigned>(firstEmpty), 2,
                      "position out of bounds");
        chargeWork(lua, between(pos, firstEmpty));
        for (lua_Integer i = firstEmpty; i > pos; --i) {
            lua_geti(lua, 1, i - 1);
            lua_seti(lua, 1, i);
        }
        break;
    default:
        return luaL_error(lua, "wrong number of arguments to 'insert'");
    }
    lua_seti(lua, 1, pos);
    return 0;
}

// table.remove(list [, pos])
int remove(lua_State* lua) {
    const lua_Integer size = lengthOf(lua);
    lua_Integer pos = luaL_optinteger(lua, 2, size);
    if (pos != size)
        luaL_argcheck(lua, static_cast<lua_Unsigned>(pos) - 1u <= static_cast<lua_Unsigned>(size), 2,
                      "position out of bounds");
    lua_geti(lua, 1, pos);
    chargeWork(lua, between(pos, size));
    for (; pos < size; ++pos) {
        lua_geti(lua, 1, pos + 1);
        lua_seti(lua, 1, pos);
    }
    lua_pushnil(lua);
    lua_seti(lua, 1, pos);
    return 1;
}

// table.move(a1, f, e, t [, a2])
int move(lua_State* lua) {
    const lua_Integer from = luaL_checkinteger(lua, 2);
    const lua_Integer end = luaL_checkinteger(lua, 3);
    const lua_Integer to = luaL_checkinteger(lua, 4);
    const int target = lua_isnoneornil(lua, 5) ? 1 : 5;
    luaL_checktype(lua, 1, LUA_TTABLE);
    luaL_checktype(lua, target, LUA_TTABLE);
    if (end >= from) {
        luaL_argcheck(lua, from > 0 || end < LUA_MAXINTEGER + from, 3, "too many elements to move");
        const lua_Integer count = end - from + 1;
        luaL_argcheck(lua, to <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        chargeWork(lua, static_cast<std::uint64_t>(count));
        // Overlapping ranges of one table are moved from the far end first.
        if (to > end || to <= from || (target != 1 && !lua_compare(lua, 1, target, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < count; ++i) {
                lua_geti(lua, 1, from + i);
                lua_seti(lua, target, to + i);
            }
        } else {
            for (lua_Integer i = count - 1; i >= 0; --i) {
                lua_geti(lua, 1, from + i);
                lua_seti(lua, target, to + i);
            }
        }
    }
    lua_pushvalue(lua, target);
    return 1;
}

// table.concat(list [, sep [, i [, j]]])
int concat(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    std::size_t separatorLength = 0;
    const char* separator = luaL_optlstring(lua, 2, "", &separatorLength);
    lua_Integer i = luaL_optinteger(lua, 3, 1);
    const lua_Integer last = luaL_opt(lua, luaL_checkinteger, 4, luaL_len(lua, 1));
    chargeWork(lua, span(i, last));
    luaL_Buffer buffer;
    luaL_buffinit(lua, &buffer);
    const auto addField = [&](lua_Integer at) {
        lua_geti(lua, 1, at);
        if (!lua_isstring(lua, -1))
            luaL_error(lua, "invalid value (at index %I) in table for 'concat'", at);
        luaL_addvalue(&buffer);
    };
    for (; i < last; ++i) {
        addField(i);
        luaL_addlstring(&buffer, separator, separatorLength);
    }
    if (i == last)
        addField(i);
    luaL_pushresult(&buffer);
    return 1;
}

// table.unpack(list [, i [, j]])
int unpack(lua_State* lua) {
    lua_Integer i = luaL_optinteger(lua, 2, 1);
    const lua_Integer last = luaL_opt(lua, luaL_checkinteger, 3, luaL_len(lua, 1));
    if (i > last)
        return 0;
    const std::uint64_t count = span(i, last);
    if (count >= INT_MAX || !lua_checkstack(lua, static_cast<int>(count)))
        return luaL_error(lua, "too many results to unpack");
    chargeWork(lua, count);
    for (; i < last; ++i)
        lua_geti(lua, 1, i);
    lua_geti(lua, 1, last);
    return static_cast<int>(count);
}

// table.sort(list [, comp]) as a heap sort: a bounded number of comparisons
// whatever the order function answers, all charged before it starts.
class Sorter {
public:
    explicit Sorter(lua_State* lua) : lua_(lua) {}

    void sort(lua_Integer size) {
        for (lua_Integer root = size / 2; root >= 1; --root)
            siftDown(root, size);
        for (lua_Integer end = size; end > 1; --end) {
            swap(1, end);
            siftDown(1, end - 1);
        }
    }

private:
    bool less(lua_Integer a, lua_Integer b) {
        if (lua_isnil(lua_, 2)) {
            lua_geti(lua_, 1, a);
            lua_geti(lua_, 1, b);
            // Two long texts compare byte by byte: 2,000 texts of 50 MB are
            // more work than any count of comparisons says.
            if (lua_type(lua_, -2) == LUA_TSTRING && lua_type(lua_, -1) == LUA_TSTRING)
                chargeWork(lua_, std::min(lua_rawlen(lua_, -2), lua_rawlen(lua_, -1)) /
                                     SandboxLimiter::kBytesPerInstruction);
            const bool result = lua_compare(lua_, -2, -1, LUA_OPLT);
            lua_pop(lua_, 2);
            return result;
        }
        lua_pushvalue(lua_, 2);
        lua_geti(lua_, 1, a);
        lua_geti(lua_, 1, b);
        lua_call(lua_, 2, 1);
        const bool result = lua_toboolean(lua_, -1);
        lua_pop(lua_, 1);
        return result;
    }

    void swap(lua_Integer a, lua_Integer b) {
        lua_geti(lua_, 1, a);
        lua_geti(lua_, 1, b);
        lua_seti(lua_, 1, a);
        lua_seti(lua_, 1, b);
    }

    void siftDown(lua_Integer root, lua_Integer end) {
        while (root <= end / 2) {
            lua_Integer child = 2 * root;
            if (child < end && less(child, child + 1))
                ++child;
            if (!less(root, child))
                return;
            swap(root, child);
            root = child;
        }
    }

    lua_State* lua_;
};

int sort(lua_State* lua) {
    const lua_Integer size = lengthOf(lua);
    if (size <= 1)
        return 0;
    luaL_argcheck(lua, size < INT_MAX, 1, "array too big");
    if (!lua_isnoneornil(lua, 2))
        luaL_checktype(lua, 2, LUA_TFUNCTION);
    lua_settop(lua, 2);
    std::uint64_t depth = 1;
    for (lua_Integer n = size; n > 1; n /= 2)
        ++depth;
    // Two comparisons and a swap per level of the heap, for every element.
    chargeWork(lua, 3 * depth * static_cast<std::uint64_t>(size));
    Sorter(lua).sort(size);
    return 0;
}

// string.rep(s, n [, sep]): the loop runs n times even when s and sep are
// empty and nothing is allocated; otherwise the bytes it allocates are charged.
int rep(lua_State* lua) {
    std::size_t length = 0;
    std::size_t separatorLength = 0;
    luaL_checklstring(lua, 1, &length);
    const lua_Integer times = luaL_checkinteger(lua, 2);
    luaL_optlstring(lua, 3, "", &separatorLength);
    if (times > 0 && length == 0 && separatorLength == 0)
        chargeWork(lua, static_cast<std::uint64_t>(times));
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

// A function that reads its text arguments whole without allocating (a text
// turned into a number, two texts compared), charged their length first.
int chargedByLength(lua_State* lua) {
    std::uint64_t bytes = 0;
    for (int i = 1; i <= lua_gettop(lua); ++i)
        if (lua_type(lua, i) == LUA_TSTRING)
            bytes += lua_rawlen(lua, i);
    chargeWork(lua, bytes / SandboxLimiter::kBytesPerInstruction);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

// Wraps the function at `name` of the table on top of the stack.
void chargeByLength(lua_State* lua, const char* name) {
    if (lua_getfield(lua, -1, name) != LUA_TFUNCTION) {
        lua_pop(lua, 1);
        return;
    }
    lua_pushcclosure(lua, chargedByLength, 1);
    lua_setfield(lua, -2, name);
}

} // namespace

void installCountedLibrary(lua_State* lua) {
    lua_getglobal(lua, LUA_TABLIBNAME);
    const luaL_Reg table[] = {{"insert", insert}, {"remove", remove}, {"move", move}, {"concat", concat},
                              {"unpack", unpack}, {"sort", sort},     {nullptr, nullptr}};
    luaL_setfuncs(lua, table, 0);
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_STRLIBNAME);
    lua_getfield(lua, -1, "rep");
    lua_pushcclosure(lua, rep, 1);
    lua_setfield(lua, -2, "rep");
    lua_pop(lua, 1);
    // Arithmetic on a text ("1111..." + 1) converts it in the string
    // metatable's metamethods, where the VM hands it over.
    lua_pushliteral(lua, "");
    if (lua_getmetatable(lua, -1)) {
        for (const char* event : {"__add", "__sub", "__mul", "__div", "__mod", "__pow", "__unm", "__idiv"})
            chargeByLength(lua, event);
        lua_pop(lua, 1);
    }
    lua_pop(lua, 1);
    lua_pushglobaltable(lua);
    chargeByLength(lua, "tonumber");
    chargeByLength(lua, "rawequal");
    lua_pop(lua, 1);
}

} // namespace mapwright
