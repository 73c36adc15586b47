#include "levelfile/LuaSandbox.h"

#include "levelfile/ConstantWriter.h"
#include "levelfile/CountedLibrary.h"
#include "levelfile/Lua4Globals.h"
#include "levelfile/ParseBounds.h"
#include "levelfile/SandboxWatchdog.h"

#include <lua.hpp>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

namespace mapwright {
namespace {

// Marks the metatables setMetatable makes; true when the level protected its
// own with __metatable.
const char kCopied = 0;

// Finalizers run with the instruction hook switched off, and weak tables let
// the collector's one long step (a chain of ephemerons) run as long as a level
// likes: no limit reaches either, and levels never need them. A metatable with
// __gc or __mode is refused. Lua reads __mode anew at every collection, so a
// table gets a copy of the level's metatable that the level cannot reach:
// getmetatable gives the level's own (the copy's __metatable), and changing
// that later changes nothing.
int setMetatable(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TTABLE || lua_type(lua, 2) != LUA_TTABLE) {
        lua_pushvalue(lua, lua_upvalueindex(1));
        lua_insert(lua, 1);
        lua_call(lua, lua_gettop(lua) - 1, 1);
        return 1;
    }
    lua_settop(lua, 2);
    lua_pushliteral(lua, "__gc");
    if (lua_rawget(lua, 2) != LUA_TNIL)
        luaL_error(lua, "setmetatable: a level may not set a finalizer (__gc)");
    lua_pushliteral(lua, "__mode");
    if (lua_rawget(lua, 2) != LUA_TNIL)
        luaL_error(lua, "setmetatable: a level may not make a weak table (__mode)");
    lua_settop(lua, 2);
    if (lua_getmetatable(lua, 1)) {
        const bool protectedByLevel = lua_rawgetp(lua, -1, &kCopied) == LUA_TBOOLEAN ? lua_toboolean(lua, -1) != 0
                                                                                       : luaL_getmetafield(lua, 1, "__metatable") != LUA_TNIL;
        if (protectedByLevel)
            luaL_error(lua, "cannot change a protected metatable");
        lua_settop(lua, 2);
    }
    lua_newtable(lua);
    std::uint64_t fields = 0;
    lua_pushnil(lua);
    while (lua_next(lua, 2)) {
        lua_pushvalue(lua, -2);
        lua_insert(lua, -2);
        lua_rawset(lua, 3);
        ++fields;
    }
    SandboxLimiter::of(lua).chargeWork(lua, fields);
    lua_pushliteral(lua, "__metatable");
    const bool protectedByLevel = lua_rawget(lua, 2) != LUA_TNIL;
    lua_pop(lua, 1);
    if (!protectedByLevel) {
        lua_pushvalue(lua, 2);
        lua_setfield(lua, 3, "__metatable");
    }
    lua_pushboolean(lua, protectedByLevel);
    lua_rawsetp(lua, 3, &kCopied);
    lua_setmetatable(lua, 1);
    lua_settop(lua, 1);
    return 1;
}

void openSafeLibraries(lua_State* lua) {
    luaL_requiref(lua, LUA_GNAME, luaopen_base, 1);
    luaL_requiref(lua, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(lua, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(lua, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(lua, 0);
    // Nothing that reads files, loads code or steers the collector.
    for (const char* name : {"dofile", "loadfile", "load", "loadstring", "require", "collectgarbage"}) {
        lua_pushnil(lua);
        lua_setglobal(lua, name);
    }
    lua_getglobal(lua, "setmetatable");
    lua_pushcclosure(lua, setMetatable, 1);
    lua_setglobal(lua, "setmetatable");
    // Before the Lua 4 names are taken, so tinsert and the like count too.
    installCountedLibrary(lua);
    Lua4Globals::install(lua);
    // Patterns can run for ages inside one instruction; bytecode is not text.
    // strfind and format keep what they need.
    lua_getglobal(lua, LUA_STRLIBNAME);
    for (const char* name : {"dump", "find", "match", "gmatch", "gsub"}) {
        lua_pushnil(lua);
        lua_setfield(lua, -2, name);
    }
    lua_pop(lua, 1);
}

// Keeps Lua's message, which already names the file and line; a failure Lua
// reports without a place gets the line the level last started.
int messageHandler(lua_State* lua) {
    if (lua_type(lua, 1) == LUA_TNUMBER) {
        lua_tolstring(lua, 1, nullptr);
    } else if (lua_type(lua, 1) != LUA_TSTRING) {
        const SandboxLimiter& limiter = SandboxLimiter::of(lua);
        lua_pushfstring(lua, "%s:%d: the level raised an error that is not a text",
                        limiter.fileName().c_str(), limiter.line());
    }
    return 1;
}

struct StateCloser {
    void operator()(lua_State* lua) const { lua_close(lua); }
};

} // namespace

LuaSandbox::LuaSandbox(std::string_view fileName, const SandboxLimits& limits, const std::string& gameFolder)
    : limiter_(fileName, limits), engine_(result_, limits.recordEveryCall), libraries_(gameFolder) {}

LuaSandbox& LuaSandbox::of(lua_State* lua) {
    return *static_cast<LuaSandbox*>(lua_touserdata(lua, 1));
}

void LuaSandbox::call(lua_State* lua, int arguments) {
    lua_pushcfunction(lua, messageHandler);
    lua_insert(lua, -(arguments + 2));
    const int handler = lua_gettop(lua) - arguments - 1;
    const int status = lua_pcall(lua, arguments, 0, handler);
    lua_remove(lua, handler);
    if (!limiter_.refusal().empty())
        throw LevelReadError(limiter_.refusal());
    // A level that ran out of memory inside a pcall of its own did not run whole either.
    if (status == LUA_OK && !limiter_.ranOutOfMemory())
        return;
    if (status == LUA_ERRMEM || limiter_.ranOutOfMemory())
        throw LevelReadError(limiter_.fileName() + ":" + std::to_string(limiter_.line()) +
                             ": the level needs more memory than a level may use (" +
                             std::to_string(limiter_.memoryLimit() / (1024 * 1024)) + " MB): stopped");
    // Only a string is read here: turning anything else into text would call
    // into the state outside a protected call.
    std::size_t length = 0;
    const char* message = lua_type(lua, -1) == LUA_TSTRING ? lua_tolstring(lua, -1, &length) : nullptr;
    throw LevelReadError(message ? limiter_.whole(std::string_view(message, length))
                                 : limiter_.fileName() + ": the level failed");
}

void LuaSandbox::runStep(lua_State* lua, int (*step)(lua_State*)) {
    lua_pushcfunction(lua, step);
    lua_pushlightuserdata(lua, this);
    call(lua, 1);
}

// Setting up the libraries allocates and may fail like any Lua call.
int LuaSandbox::setUp(lua_State* lua) {
    LuaSandbox& sandbox = of(lua);
    openSafeLibraries(lua);
    sandbox.engine_.install(lua);
    sandbox.libraries_.install(lua);
    return 0;
}

// Notes the globals the options come from, as the chunk left them, and puts
// the reader's stand-ins for the mod's calls back in place.
int LuaSandbox::afterChunk(lua_State* lua) {
    LuaSandbox& sandbox = of(lua);
    SandboxRun& result = sandbox.result_;
    if (lua_getglobal(lua, "levelDesc") == LUA_TSTRING)
        result.levelDesc = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    if (lua_getglobal(lua, "maxPlayers") == LUA_TNUMBER)
        result.maxPlayers = lua_tonumber(lua, -1);
    lua_pop(lua, 1);
    if (lua_getglobal(lua, "player") == LUA_TTABLE)
        ConstantWriter::keep(lua, -1, result.players);
    lua_pop(lua, 1);
    sandbox.engine_.restoreModPlacements(lua);
    return 0;
}

// DetermChunk, then NonDetermChunk when there is one. Looked up inside a
// protected call: a level can give _G an __index that fails or runs forever.
int LuaSandbox::runChunkFunctions(lua_State* lua) {
    LuaSandbox& sandbox = of(lua);
    if (lua_getglobal(lua, "DetermChunk") != LUA_TFUNCTION) {
        lua_pushfstring(lua, "%s: not a level: it defines no function DetermChunk",
                        sandbox.limiter_.fileName().c_str());
        return lua_error(lua);
    }
    sandbox.engine_.enterChunk(LevelChunk::Determ);
    lua_call(lua, 0, 0);
    if (lua_getglobal(lua, "player") == LUA_TTABLE)
        ConstantWriter::keep(lua, -1, sandbox.result_.playersAfterDeterm);
    lua_pop(lua, 1);
    sandbox.engine_.enterChunk(LevelChunk::NonDeterm);
    if (lua_getglobal(lua, "NonDetermChunk") == LUA_TFUNCTION)
        lua_call(lua, 0, 0);
    return 0;
}

SandboxRun LuaSandbox::runText(std::string_view text, std::string* owned) {
    std::unique_ptr<lua_State, StateCloser> state(limiter_.newState());
    if (!state)
        throw LevelReadError(limiter_.fileName() + ": not enough memory to read the level");
    lua_State* lua = state.get();
    lua_atpanic(lua, [](lua_State*) -> int { std::abort(); });

    runStep(lua, setUp);
    // Stops watching before the state goes.
    SandboxWatchdog watchdog(limiter_.processorSeconds(), [this, lua] { limiter_.interrupt(lua); });
    limiter_.startCounting(lua);

    if (const auto bound = ParseBounds::check(text))
        throw LevelReadError(limiter_.fileName() + ":" + std::to_string(bound->line) + ": " + bound->message);
    const std::string chunkName = limiter_.chunkName(limiter_.fileName());
    const int loaded = luaL_loadbufferx(lua, text.data(), text.size(), chunkName.c_str(), "t");
    if (loaded == LUA_ERRMEM)
        throw LevelReadError(limiter_.fileName() + ": the level is too large to read");
    if (loaded != LUA_OK) {
        std::size_t length = 0;
        const char* message = lua_tolstring(lua, -1, &length);
        const std::string_view said = message ? std::string_view(message, length) : "not Lua text";
        // Lua names the place of syntax errors only.
        if (said.starts_with('\x01'))
            throw LevelReadError(limiter_.whole(said));
        throw LevelReadError(limiter_.fileName() + ": not a level: " + std::string(said.substr(0, 200)));
    }
    if (owned) {
        const std::size_t held = owned->capacity();
        *owned = std::string();
        limiter_.release(held);
    }
    call(lua, 0);

    // Protected like the level itself: a level that used up its memory must
    // not bring the reader down with it.
    runStep(lua, afterChunk);
    runStep(lua, runChunkFunctions);
    return std::move(result_);
}

SandboxRun LuaSandbox::run(std::string_view fileName, std::string_view text, const SandboxLimits& limits,
                           const std::string& gameFolder) {
    return LuaSandbox(fileName, limits, gameFolder).runText(text, nullptr);
}

SandboxRun LuaSandbox::run(std::string_view fileName, std::string&& text, const SandboxLimits& limits,
                           const std::string& gameFolder) {
    return LuaSandbox(fileName, limits, gameFolder).runText(text, &text);
}

} // namespace mapwright
