/*
 * Checks a script by loading it into a throwaway Lua state and turning any failure into a line and
 * a message. The text first passes ParseBounds::check, whose finding is returned as it is. The
 * state takes all its memory through allocate, which counts bytes against a Budget, and
 * parseMessage splits Lua's error text.
 */
#include "levelfile/LuaCompile.h"

#include "levelfile/ParseBounds.h"

#include <lua.hpp>

#include <cstdlib>

namespace mapwright {
namespace {

// The parser's memory grows with the text; a cap keeps a runaway text from
// taking the machine down with it.
struct Budget {
    std::size_t used = 0;
    std::size_t limit = 0;
};

void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* budget = static_cast<Budget*>(ud);
    // For a new block Lua passes a type tag here, not a size, so it must not count as bytes
    // already held.
    if (!block)
        oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        budget->used -= oldSize;
        return nullptr;
    }
    // Refusing leaves the old block and the count untouched; Lua reports LUA_ERRMEM if it still
    // gets nothing.
    if (newSize > oldSize && budget->used + (newSize - oldSize) > budget->limit)
        return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown)
        budget->used = budget->used - oldSize + newSize;
    return grown;
}

constexpr std::string_view kChunk = "level:";

LuaCompileError parseMessage(std::string_view message) {
    LuaCompileError error;
    if (message.substr(0, kChunk.size()) == kChunk) {
        std::size_t at = kChunk.size();
        while (at < message.size() && message[at] >= '0' && message[at] <= '9')
            error.line = error.line * 10 + static_cast<std::size_t>(message[at++] - '0');
        if (message.substr(at, 2) == ": ")
            at += 2;
        message.remove_prefix(at);
    }
    error.message = message;
    return error;
}

} // namespace

std::optional<LuaCompileError> compileLua(std::string_view text) {
    // Lua's parser is slow on long chains of branches and says no line for
    // nesting too deep.
    if (auto bound = ParseBounds::check(text))
        return bound;
    // A text of 1 MiB may use 272 MiB. The budget must outlive lua_close, which frees through it.
    Budget budget{0, 256u * 1024 * 1024 + 16 * text.size()};
    lua_State* lua = lua_newstate(allocate, &budget);
    if (!lua)
        return LuaCompileError{0, "not enough memory to check the script"};
    std::optional<LuaCompileError> error;
    const int status = luaL_loadbufferx(lua, text.data(), text.size(), "=level", "t");
    if (status == LUA_ERRMEM) {
        error = LuaCompileError{0, "not enough memory to check the script"};
    } else if (status != LUA_OK) {
        std::size_t length = 0;
        const char* message = lua_tolstring(lua, -1, &length);
        // The message belongs to the Lua state, so it is copied before lua_close.
        error =
            parseMessage(message ? std::string_view(message, length) : std::string_view("unreadable script"));
    }
    lua_close(lua);
    return error;
}

} // namespace mapwright
