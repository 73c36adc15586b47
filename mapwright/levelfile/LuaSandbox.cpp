#include "LuaSandbox.h"

#include "CountedLibrary.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace mapwright {
namespace {

// Shared by the allocator, the hook and the stand-ins through the state's
// extra space, so every callback finds it without a global.
struct Run {
    std::size_t used = 0;
    std::size_t memoryLimit = 0;
    bool outOfMemory = false;
    std::uint64_t executed = 0;
    std::uint64_t instructionLimit = 0;
    // The line the level last started, for failures Lua reports without one.
    int line = 0;
    std::string fileName;
    SandboxRun result;
};

constexpr int kHookEvery = 1000;

void hook(lua_State* lua, lua_Debug* debug);
// Bytes a level allocates count as work too, this many to an instruction: one
// instruction can copy a long string (s = s .. "x" in a loop copies ever more).
constexpr std::size_t kBytesPerInstruction = 16;

Run& runOf(lua_State* lua) {
    return **static_cast<Run**>(lua_getextraspace(lua));
}

void* allocate(void* ud, void* block, std::size_t oldSize, std::size_t newSize) {
    auto* run = static_cast<Run*>(ud);
    if (!block)
        oldSize = 0;
    if (newSize == 0) {
        std::free(block);
        run->used -= oldSize;
        return nullptr;
    }
    if (newSize > oldSize && run->used + (newSize - oldSize) > run->memoryLimit) {
        run->outOfMemory = true;
        return nullptr;
    }
    void* grown = std::realloc(block, newSize);
    if (grown) {
        run->used = run->used - oldSize + newSize;
        if (newSize > oldSize)
            run->executed += (newSize - oldSize) / kBytesPerInstruction;
    }
    return grown;
}

[[noreturn]] void stopRunningTooLong(lua_State* lua) {
    Run& run = runOf(lua);
    // From now on every instruction fails, so a pcall around the loop cannot
    // swallow the stop and run on.
    lua_sethook(lua, hook, LUA_MASKCOUNT, 1);
    lua_pushfstring(lua,
                    "%s:%d: the level runs too long: stopped after %d million instructions (an endless loop?)",
                    run.fileName.c_str(), run.line, static_cast<int>(run.instructionLimit / 1'000'000));
    lua_error(lua);
    std::abort(); // lua_error does not return
}

void hook(lua_State* lua, lua_Debug* debug) {
    Run& run = runOf(lua);
    if (debug->event == LUA_HOOKLINE) {
        run.line = debug->currentline;
        return;
    }
    run.executed += kHookEvery;
    if (run.executed > run.instructionLimit)
        stopRunningTooLong(lua);
}

// ---- argument checks of the stand-ins; each failure names the call and its line

[[noreturn]] void wrongArgument(lua_State* lua, const char* function, int index, const char* expected) {
    luaL_error(lua, "%s: argument %d must be %s, not %s", function, index, expected,
               luaL_typename(lua, index));
    std::abort(); // luaL_error does not return
}

double number(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TNUMBER)
        wrongArgument(lua, function, index, "a number");
    return lua_tonumber(lua, index);
}

void needString(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TSTRING)
        wrongArgument(lua, function, index, "a string");
}

void needTable(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TTABLE)
        wrongArgument(lua, function, index, "a table");
}

std::array<double, 3> triple(lua_State* lua, const char* function, int index) {
    if (lua_type(lua, index) != LUA_TTABLE)
        wrongArgument(lua, function, index, "a table of three numbers");
    std::array<double, 3> values{};
    for (int i = 0; i < 3; ++i) {
        if (lua_rawgeti(lua, index, i + 1) != LUA_TNUMBER)
            luaL_error(lua, "%s: argument %d must be a table of three numbers", function, index);
        values[static_cast<std::size_t>(i)] = lua_tonumber(lua, -1);
        lua_pop(lua, 1);
    }
    return values;
}

std::size_t callerLine(lua_State* lua) {
    lua_Debug debug;
    if (lua_getstack(lua, 1, &debug) && lua_getinfo(lua, "l", &debug) && debug.currentline > 0)
        return static_cast<std::size_t>(debug.currentline);
    return 0;
}

// What the stand-ins record counts against the level's memory like its own
// tables, so a loop of placements cannot fill the program's memory instead.
void charge(lua_State* lua, std::size_t bytes) {
    Run& run = runOf(lua);
    run.used += bytes;
    if (run.used > run.memoryLimit) {
        run.outOfMemory = true;
        luaL_error(lua, "not enough memory");
    }
}

using Kind = PlacedObject::Kind;

// Game positions are across, height, down; the map's are across, down, height.
void placeGame(lua_State* lua, Kind kind, const std::array<double, 3>& at, double size = 0) {
    charge(lua, sizeof(PlacedObject));
    runOf(lua).result.objects.push_back({kind, at[0], at[2], at[1], size, callerLine(lua)});
}
void placeMap(lua_State* lua, Kind kind, double x, double y, double z, double size = 0) {
    charge(lua, sizeof(PlacedObject));
    runOf(lua).result.objects.push_back({kind, x, y, z, size, callerLine(lua)});
}

int addPoint(lua_State* lua) {
    needString(lua, "addPoint", 1);
    const auto at = triple(lua, "addPoint", 2);
    triple(lua, "addPoint", 3);
    placeGame(lua, Kind::StartPoint, at);
    return 0;
}

int addAsteroid(lua_State* lua) {
    needString(lua, "addAsteroid", 1);
    placeGame(lua, Kind::Asteroid, triple(lua, "addAsteroid", 2));
    return 0;
}

int addPebble(lua_State* lua) {
    needString(lua, "addPebble", 1);
    placeGame(lua, Kind::Pebble, triple(lua, "addPebble", 2));
    return 0;
}

int addSalvage(lua_State* lua) {
    needString(lua, "addSalvage", 1);
    placeGame(lua, Kind::Salvage, triple(lua, "addSalvage", 2));
    return 0;
}

int addDustCloud(lua_State* lua) {
    needString(lua, "addDustCloud", 1);
    needString(lua, "addDustCloud", 2);
    const auto at = triple(lua, "addDustCloud", 3);
    needTable(lua, "addDustCloud", 4);
    number(lua, "addDustCloud", 5);
    placeGame(lua, Kind::DustCloud, at, number(lua, "addDustCloud", 6));
    return 0;
}

int addNebula(lua_State* lua) {
    needString(lua, "addNebula", 1);
    needString(lua, "addNebula", 2);
    const auto at = triple(lua, "addNebula", 3);
    needTable(lua, "addNebula", 4);
    number(lua, "addNebula", 5);
    placeGame(lua, Kind::Nebula, at, number(lua, "addNebula", 6));
    return 0;
}

int addSquadron(lua_State* lua) {
    needString(lua, "addSquadron", 1);
    needString(lua, "addSquadron", 2);
    const auto at = triple(lua, "addSquadron", 3);
    number(lua, "addSquadron", 4);
    triple(lua, "addSquadron", 5);
    placeGame(lua, Kind::Squadron, at);
    return 0;
}

int setWorldBoundsInner(lua_State* lua) {
    triple(lua, "setWorldBoundsInner", 1);
    runOf(lua).result.innerBounds = triple(lua, "setWorldBoundsInner", 2);
    return 0;
}

int setWorldBoundsOuter(lua_State* lua) {
    triple(lua, "setWorldBoundsOuter", 1);
    triple(lua, "setWorldBoundsOuter", 2);
    return 0;
}

int fogSetActive(lua_State* lua) {
    number(lua, "fogSetActive", 1);
    return 0;
}

int setGlareIntensity(lua_State* lua) {
    number(lua, "setGlareIntensity", 1);
    return 0;
}

int setLevelShadowColour(lua_State* lua) {
    for (int i = 1; i <= 4; ++i)
        number(lua, "setLevelShadowColour", i);
    return 0;
}

int setSensorsManagerCameraDistances(lua_State* lua) {
    number(lua, "setSensorsManagerCameraDistances", 1);
    number(lua, "setSensorsManagerCameraDistances", 2);
    return 0;
}

int loadBackground(lua_State* lua) {
    needString(lua, "loadBackground", 1);
    return 0;
}

// The mod's placement: the fifth argument is a local's table (whose one entry
// says its class and a nebula's size) or a template's type.
int asteroidAdd(lua_State* lua) {
    const double x = number(lua, "asteroidAdd", 1);
    const double y = number(lua, "asteroidAdd", 2);
    const double z = number(lua, "asteroidAdd", 3);
    needString(lua, "asteroidAdd", 4);
    Kind kind = Kind::Template;
    double size = 0;
    if (lua_type(lua, 5) == LUA_TTABLE) {
        lua_pushnil(lua);
        if (lua_next(lua, 5) && lua_type(lua, -1) == LUA_TTABLE) {
            if (lua_getfield(lua, -1, "class") == LUA_TSTRING) {
                const std::string_view type = lua_tostring(lua, -1);
                if (type == "Squadron")
                    kind = Kind::LocalSquadron;
                else if (type == "Nebula")
                    kind = Kind::LocalNebula;
            }
            lua_pop(lua, 1);
            if (lua_getfield(lua, -1, "size") == LUA_TNUMBER)
                size = lua_tonumber(lua, -1);
            lua_pop(lua, 1);
        }
        lua_settop(lua, 5);
    }
    placeMap(lua, kind, x, y, z, size);
    return 0;
}

int ringAdd(lua_State* lua) {
    const double x = number(lua, "ringAdd", 1);
    const double y = number(lua, "ringAdd", 2);
    const double z = number(lua, "ringAdd", 3);
    placeMap(lua, Kind::Ring, x, y, z);
    return 0;
}

int nothing(lua_State*) {
    return 0;
}

int dofilepath(lua_State* lua) {
    Run& run = runOf(lua);
    std::size_t length = 0;
    const char* path = lua_tolstring(lua, 1, &length);
    charge(lua, length + 128);
    run.result.notes.push_back(run.fileName + ":" + std::to_string(callerLine(lua)) + ": dofilepath(\"" +
                               (path ? path : "") + "\") was not followed: the reader has no game data");
    return 0;
}

// ---- the Lua 4 globals levels still use

double degrees(lua_State* lua, int index) {
    return luaL_checknumber(lua, index) * std::numbers::pi / 180.0;
}
int sinDegrees(lua_State* lua) {
    lua_pushnumber(lua, std::sin(degrees(lua, 1)));
    return 1;
}
int cosDegrees(lua_State* lua) {
    lua_pushnumber(lua, std::cos(degrees(lua, 1)));
    return 1;
}
int tanDegrees(lua_State* lua) {
    lua_pushnumber(lua, std::tan(degrees(lua, 1)));
    return 1;
}
int getn(lua_State* lua) {
    luaL_checktype(lua, 1, LUA_TTABLE);
    lua_pushinteger(lua, luaL_len(lua, 1));
    return 1;
}

// The iterator of a Lua 4 loop over a table; anything else passes unchanged.
int lua4For(lua_State* lua) {
    if (lua_type(lua, 1) != LUA_TTABLE)
        return lua_gettop(lua);
    lua_settop(lua, 1);
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_pushnil(lua);
    return 3;
}

// random(), random(n), random(m, n) as Lua 4 had them, whole bounds taken down.
int random(lua_State* lua) {
    const int arguments = lua_gettop(lua);
    lua_pushvalue(lua, lua_upvalueindex(1));
    for (int i = 1; i <= arguments && i <= 2; ++i) {
        const double bound = std::floor(luaL_checknumber(lua, i));
        // 2^63 itself has no integer form; converting it would be undefined.
        constexpr double kLimit = 9223372036854775808.0;
        if (!(bound >= -kLimit && bound < kLimit))
            luaL_error(lua, "random: bound %f is out of range", bound);
        lua_pushinteger(lua, static_cast<lua_Integer>(bound));
    }
    lua_call(lua, arguments < 2 ? arguments : 2, 1);
    return 1;
}

// Finalizers run with the instruction hook switched off, where no limit can
// stop them, and levels never need them: a metatable with __gc is refused.
// Adding __gc to a metatable already set does not make finalizers in Lua.
int setMetatable(lua_State* lua) {
    if (lua_type(lua, 2) == LUA_TTABLE) {
        lua_pushliteral(lua, "__gc");
        if (lua_rawget(lua, 2) != LUA_TNIL)
            luaL_error(lua, "setmetatable: a level may not set a finalizer (__gc)");
        lua_pop(lua, 1);
    }
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, 1);
    return 1;
}

struct StandIn {
    const char* name;
    lua_CFunction function;
};

constexpr StandIn kEngine[] = {
    {"addPoint", addPoint},
    {"addAsteroid", addAsteroid},
    {"addDustCloud", addDustCloud},
    {"addPebble", addPebble},
    {"addSalvage", addSalvage},
    {"addSquadron", addSquadron},
    {"addNebula", addNebula},
    {"setWorldBoundsInner", setWorldBoundsInner},
    {"setWorldBoundsOuter", setWorldBoundsOuter},
    {"fogSetActive", fogSetActive},
    {"setGlareIntensity", setGlareIntensity},
    {"setLevelShadowColour", setLevelShadowColour},
    {"setSensorsManagerCameraDistances", setSensorsManagerCameraDistances},
    {"loadBackground", loadBackground},
    {"createSOBGroup", nothing},
    {"addToSOBGroup", nothing},
    {"dofilepath", dofilepath},
    {"print", nothing},
};

// The mod's header script defines these; the reader's stand-ins take their
// place again before DetermChunk runs, so every placement is recorded.
constexpr StandIn kMod[] = {
    {"asteroidAdd", asteroidAdd},
    {"ringAdd", ringAdd},
};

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
    // Patterns can run for ages inside one instruction; bytecode is not text.
    lua_getglobal(lua, LUA_STRLIBNAME);
    for (const char* name : {"dump", "find", "match", "gmatch", "gsub"}) {
        lua_pushnil(lua);
        lua_setfield(lua, -2, name);
    }
    lua_pop(lua, 1);
    lua_getglobal(lua, "setmetatable");
    lua_pushcclosure(lua, setMetatable, 1);
    lua_setglobal(lua, "setmetatable");
    // Before the Lua 4 names are taken, so tinsert and the like count too.
    installCountedLibrary(lua);

    // Reads of the same level give the same random draws.
    lua_getglobal(lua, LUA_MATHLIBNAME);
    lua_getfield(lua, -1, "randomseed");
    lua_pushinteger(lua, 0);
    lua_call(lua, 1, 0);
    const auto alias = [&](const char* from, const char* to) {
        lua_getfield(lua, -1, from);
        lua_setglobal(lua, to);
    };
    alias("floor", "floor");
    alias("ceil", "ceil");
    alias("sqrt", "sqrt");
    alias("abs", "abs");
    alias("min", "min");
    alias("max", "max");
    alias("fmod", "mod");
    lua_getfield(lua, -1, "random");
    lua_pushcclosure(lua, random, 1);
    lua_setglobal(lua, "random");
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_TABLIBNAME);
    alias("insert", "tinsert");
    alias("remove", "tremove");
    lua_pop(lua, 1);
    lua_getglobal(lua, LUA_STRLIBNAME);
    alias("len", "strlen");
    alias("sub", "strsub");
    alias("upper", "strupper");
    alias("lower", "strlower");
    alias("format", "format");
    lua_pop(lua, 1);
    lua_register(lua, "sin", sinDegrees);
    lua_register(lua, "cos", cosDegrees);
    lua_register(lua, "tan", tanDegrees);
    lua_register(lua, "getn", getn);
    lua_register(lua, "srandom3", nothing);
    // The library's own next, whatever the level later calls by that name.
    lua_getglobal(lua, "next");
    lua_pushcclosure(lua, lua4For, 1);
    lua_setglobal(lua, "__lua4for");
}

void installStandIns(lua_State* lua, const auto& standIns) {
    for (const auto& standIn : standIns)
        lua_register(lua, standIn.name, standIn.function);
}

// Keeps Lua's message, which already names the file and line; a failure Lua
// reports without a place gets the line the level last started.
int messageHandler(lua_State* lua) {
    if (lua_type(lua, 1) == LUA_TNUMBER) {
        lua_tolstring(lua, 1, nullptr);
    } else if (lua_type(lua, 1) != LUA_TSTRING) {
        Run& run = runOf(lua);
        lua_pushfstring(lua, "%s:%d: the level raised an error that is not a text", run.fileName.c_str(),
                        run.line);
    }
    return 1;
}

void call(lua_State* lua, Run& run, int arguments) {
    lua_pushcfunction(lua, messageHandler);
    lua_insert(lua, -(arguments + 2));
    const int handler = lua_gettop(lua) - arguments - 1;
    const int status = lua_pcall(lua, arguments, 0, handler);
    lua_remove(lua, handler);
    // A level that ran out of memory inside a pcall of its own did not run whole either.
    if (status == LUA_OK && !run.outOfMemory)
        return;
    if (status == LUA_ERRMEM || run.outOfMemory)
        throw LevelReadError(run.fileName + ":" + std::to_string(run.line) +
                             ": the level needs more memory than a level may use (" +
                             std::to_string(run.memoryLimit / (1024 * 1024)) + " MB): stopped");
    // Only a string is read here: turning anything else into text would call
    // into the state outside a protected call.
    std::size_t length = 0;
    const char* message = lua_type(lua, -1) == LUA_TSTRING ? lua_tolstring(lua, -1, &length) : nullptr;
    throw LevelReadError(message ? std::string(message, length) : run.fileName + ": the level failed");
}

// Notes the globals the options come from, as the chunk left them, and puts
// the reader's stand-ins for the mod's calls back in place.
int afterChunk(lua_State* lua) {
    Run& run = runOf(lua);
    if (lua_getglobal(lua, "levelDesc") == LUA_TSTRING)
        run.result.levelDesc = lua_tostring(lua, -1);
    lua_pop(lua, 1);
    if (lua_getglobal(lua, "maxPlayers") == LUA_TNUMBER)
        run.result.maxPlayers = lua_tonumber(lua, -1);
    lua_pop(lua, 1);
    for (const auto& standIn : kMod) {
        if (lua_getglobal(lua, standIn.name) != LUA_TFUNCTION || lua_tocfunction(lua, -1) != standIn.function)
            run.result.notes.push_back(run.fileName + ": the level's own " + standIn.name +
                                       " was set aside; its calls are read as placements");
        lua_pop(lua, 1);
        lua_register(lua, standIn.name, standIn.function);
    }
    return 0;
}

// DetermChunk, then NonDetermChunk when there is one. Looked up inside a
// protected call: a level can give _G an __index that fails or runs forever.
int runChunkFunctions(lua_State* lua) {
    if (lua_getglobal(lua, "DetermChunk") != LUA_TFUNCTION) {
        lua_pushfstring(lua, "%s: not a level: it defines no function DetermChunk", runOf(lua).fileName.c_str());
        return lua_error(lua);
    }
    lua_call(lua, 0, 0);
    if (lua_getglobal(lua, "NonDetermChunk") == LUA_TFUNCTION)
        lua_call(lua, 0, 0);
    return 0;
}

struct StateCloser {
    void operator()(lua_State* lua) const { lua_close(lua); }
};

} // namespace

void chargeWork(lua_State* lua, std::uint64_t steps) {
    Run& run = runOf(lua);
    run.executed = steps > run.instructionLimit - std::min(run.executed, run.instructionLimit)
                       ? run.instructionLimit + 1
                       : run.executed + steps;
    if (run.executed > run.instructionLimit)
        stopRunningTooLong(lua);
}

SandboxRun runLevelSandboxed(std::string_view fileName, std::string_view text, const SandboxLimits& limits) {
    Run run;
    run.memoryLimit = limits.memoryBytes;
    run.used = limits.memoryHeld;
    run.instructionLimit = limits.instructions;
    run.fileName = fileName;
    std::unique_ptr<lua_State, StateCloser> state(lua_newstate(allocate, &run));
    if (!state)
        throw LevelReadError(run.fileName + ": not enough memory to read the level");
    lua_State* lua = state.get();
    *static_cast<Run**>(lua_getextraspace(lua)) = &run;
    lua_atpanic(lua, [](lua_State*) -> int { std::abort(); });

    // Setting up the libraries allocates and may fail like any Lua call.
    lua_pushcfunction(lua, [](lua_State* l) -> int {
        openSafeLibraries(l);
        installStandIns(l, kEngine);
        installStandIns(l, kMod);
        return 0;
    });
    call(lua, run, 0);
    lua_sethook(lua, hook, LUA_MASKCOUNT | LUA_MASKLINE, kHookEvery);

    const std::string chunkName = "=" + run.fileName;
    const int loaded = luaL_loadbufferx(lua, text.data(), text.size(), chunkName.c_str(), "t");
    if (loaded == LUA_ERRMEM)
        throw LevelReadError(run.fileName + ": the level is too large to read");
    if (loaded != LUA_OK) {
        std::size_t length = 0;
        const char* message = lua_tolstring(lua, -1, &length);
        std::string said = message ? std::string(message, length) : "not Lua text";
        // Lua names the place of syntax errors only.
        if (!said.starts_with(run.fileName + ":"))
            said = run.fileName + ": not a level: " + said;
        throw LevelReadError(said);
    }
    call(lua, run, 0);

    // Protected like the level itself: a level that used up its memory must
    // not bring the reader down with it.
    lua_pushcfunction(lua, afterChunk);
    call(lua, run, 0);
    lua_pushcfunction(lua, runChunkFunctions);
    call(lua, run, 0);
    return std::move(run.result);
}

} // namespace mapwright
