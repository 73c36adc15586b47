#include "levelfile/LuaSandbox.h"

#include "levelfile/CountedLibrary.h"
#include "lua4/Lua4FrontEnd.h"

#include <lua.hpp>

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
    // Where the calls are running now.
    LevelChunk chunk = LevelChunk::Load;
    bool recordEveryCall = false;
    std::string gameFolder;
    int libraryDepth = 0;
    // The library dofilepath found, kept here between finding and reading it.
    std::string libraryFile;
    // Set when a library the level needs is missing: the level is refused even
    // when its own pcall caught the error.
    std::string refusal;
    SandboxRun result;
};

// A library a level loads is read only up to the size of the largest level.
constexpr std::uintmax_t kMaxLibraryBytes = 64u * 1024 * 1024;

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

// A level that ran too long, ran out of memory or needs a library that is not
// there is not read, whatever it does next.
bool mustStop(const Run& run) {
    return run.executed > run.instructionLimit || run.outOfMemory || !run.refusal.empty();
}

// Ends the level: from now on every instruction fails, so a pcall around a
// loop cannot swallow the stop and run on. The reader reports the refusal or
// the memory itself; only running too long is told here.
[[noreturn]] void stopLevel(lua_State* lua) {
    Run& run = runOf(lua);
    lua_sethook(lua, hook, LUA_MASKCOUNT, 1);
    if (!run.refusal.empty() || run.outOfMemory)
        lua_pushliteral(lua, "stopped");
    else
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
    if (mustStop(run))
        stopLevel(lua);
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

// The level's memory left for what the stand-ins keep.
std::size_t roomLeft(const Run& run) {
    return run.memoryLimit - std::min(run.memoryLimit, run.used);
}

[[noreturn]] void outOfMemory(lua_State* lua) {
    runOf(lua).outOfMemory = true;
    stopLevel(lua);
}

// What the stand-ins record counts against the level's memory like its own
// tables, so a loop of placements cannot fill the program's memory instead.
void charge(lua_State* lua, std::size_t bytes) {
    Run& run = runOf(lua);
    run.used += bytes;
    if (run.used > run.memoryLimit)
        outOfMemory(lua);
}

using Kind = PlacedObject::Kind;

// ---- values written back as Lua constants

// Numbers as Lua 4 writes them: "%.14g", so 2.0 reads "2".
using NumberText = std::array<char, 64>;
void writeNumber(NumberText& buffer, lua_State* lua, int index) {
    if (lua_isinteger(lua, index)) {
        const lua_Integer value = lua_tointeger(lua, index);
        if (value > -1'000'000'000'000'000 && value < 1'000'000'000'000'000) {
            std::snprintf(buffer.data(), buffer.size(), "%lld", static_cast<long long>(value));
            return;
        }
    }
    std::snprintf(buffer.data(), buffer.size(), "%.14g", static_cast<double>(lua_tonumber(lua, index)));
}

void appendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 32) {
            out += "\\" + std::to_string(static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    out += '"';
}

// A value written as the constant that gives it again: tables with their
// sequence first, then their other entries in the order of their written keys.
// A table that holds the same subtable many times over is written out each
// time, so a few lines of a level could ask for more text, and more time,
// than any machine has: the writer stops, and says why, once its text passes
// the level's memory left or its work the instructions left. Each value costs
// about what the level's own code spends on a value it builds, and each byte
// of text one instruction. It raises no Lua error, which would jump over the
// destructors of the texts it writes.
class ConstantWriter {
public:
    enum class Stop : std::uint8_t { None, Memory, Time };
    static constexpr std::uint64_t kInstructionsPerValue = 8;

    ConstantWriter(lua_State* lua, std::size_t bytes, std::uint64_t instructions)
        : lua_(lua), bytesLeft_(bytes), instructionsLeft_(instructions) {}

    // Appends the value at `index`; false when the writer stopped.
    bool append(std::string& out, int index) { return write(out, index, 0); }

    Stop stop() const { return stop_; }
    std::uint64_t instructionsSpent() const { return spent_; }

private:
    bool spend(std::uint64_t instructions) {
        spent_ += instructions;
        return spent_ <= instructionsLeft_ || halt(Stop::Time);
    }
    bool add(std::string& out, std::string_view text) {
        if (text.size() > bytesLeft_)
            return halt(Stop::Memory);
        if (!spend(text.size()))
            return false;
        bytesLeft_ -= text.size();
        out += text;
        return true;
    }
    bool halt(Stop why) {
        stop_ = why;
        return false;
    }

    bool write(std::string& out, int index, int depth) {
        if (!spend(kInstructionsPerValue))
            return false;
        index = lua_absindex(lua_, index);
        switch (lua_type(lua_, index)) {
        case LUA_TNUMBER: {
            NumberText number;
            writeNumber(number, lua_, index);
            return add(out, number.data());
        }
        case LUA_TSTRING: {
            std::size_t length = 0;
            const char* text = lua_tolstring(lua_, index, &length);
            if (length > bytesLeft_)
                return halt(Stop::Memory);
            if (!spend(length))
                return false;
            std::string quoted;
            appendQuoted(quoted, std::string_view(text, length));
            return add(out, quoted);
        }
        case LUA_TBOOLEAN:
            return add(out, lua_toboolean(lua_, index) ? "true" : "false");
        case LUA_TNIL:
            return add(out, "nil");
        case LUA_TTABLE:
            break;
        default:
            return add(out, luaL_typename(lua_, index));
        }
        // A table inside itself is written once.
        const void* table = lua_topointer(lua_, index);
        const auto outer = path_.begin() + depth;
        if (depth >= kDeepest || std::find(path_.begin(), outer, table) != outer)
            return add(out, "{...}");
        // Nesting is bounded above, so this fails only when memory does.
        if (!lua_checkstack(lua_, 4))
            return halt(Stop::Memory);
        path_[static_cast<std::size_t>(depth)] = table;
        return writeTable(out, index, depth);
    }

    bool writeTable(std::string& out, int index, int depth) {
        const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(lua_, index));
        if (!add(out, "{"))
            return false;
        for (lua_Integer i = 1; i <= count; ++i) {
            lua_rawgeti(lua_, index, i);
            const bool written = (i == 1 || add(out, ", ")) && write(out, -1, depth + 1);
            lua_pop(lua_, 1);
            if (!written)
                return false;
        }
        std::vector<std::pair<std::string, std::string>> keyed;
        lua_pushnil(lua_);
        while (lua_next(lua_, index)) {
            if (lua_isinteger(lua_, -2) && lua_tointeger(lua_, -2) >= 1 && lua_tointeger(lua_, -2) <= count) {
                lua_pop(lua_, 1);
                continue;
            }
            std::string key = "[";
            std::string value;
            if (!write(key, -2, depth + 1) || !add(key, "] = ") || !write(value, -1, depth + 1)) {
                lua_pop(lua_, 2);
                return false;
            }
            keyed.emplace_back(std::move(key), std::move(value));
            lua_pop(lua_, 1);
        }
        std::sort(keyed.begin(), keyed.end());
        for (const auto& [key, value] : keyed) {
            // The separators were not counted yet; key and value were.
            if ((out.back() != '{' && !add(out, ", ")))
                return false;
            out += key;
            out += value;
        }
        return add(out, "}");
    }

    lua_State* lua_;
    std::size_t bytesLeft_;
    std::uint64_t instructionsLeft_;
    std::uint64_t spent_ = 0;
    Stop stop_ = Stop::None;
    // The tables being written, outermost first. A plain array: the writer
    // lives on while a Lua error is raised, which would skip a destructor.
    static constexpr int kDeepest = 9;
    std::array<const void*, kDeepest> path_{};
};

ConstantWriter constantWriter(lua_State* lua, std::size_t bytesKept) {
    const Run& run = runOf(lua);
    const std::uint64_t instructionsLeft = run.instructionLimit - std::min(run.executed, run.instructionLimit);
    return ConstantWriter(lua, roomLeft(run) - std::min(roomLeft(run), bytesKept), instructionsLeft);
}

// Charges what a writer did, and stops the level when the writer stopped.
void chargeWriting(lua_State* lua, const ConstantWriter& writer) {
    chargeWork(lua, writer.instructionsSpent());
    if (writer.stop() == ConstantWriter::Stop::Memory)
        outOfMemory(lua);
    if (writer.stop() == ConstantWriter::Stop::Time)
        chargeWork(lua, runOf(lua).instructionLimit + 1);
}

// Keeps the constant of a value in `kept`, charged to the level's memory like
// the level's own data.
void keepConstant(lua_State* lua, int index, std::optional<std::string>& kept) {
    ConstantWriter writer = constantWriter(lua, 0);
    kept.emplace();
    if (writer.append(*kept, index))
        runOf(lua).used += kept->size();
    else
        kept.reset();
    chargeWriting(lua, writer);
}

// ---- the engine's calls: each checks its arguments and records what it
// places or sets, with the chunk it ran in

struct Argument {
    enum class Type : std::uint8_t { Text, Number, Position, Table, Any };
    Type type;
    bool optional = false;
};
using Arg = Argument::Type;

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

void check(lua_State* lua, const char* function, int index, Argument argument) {
    const int type = lua_type(lua, index);
    if (argument.optional && type == LUA_TNONE)
        return;
    switch (argument.type) {
    case Arg::Text:
        // The engine takes a number where it wants a name, as Lua 4 converts it.
        if (type != LUA_TSTRING && type != LUA_TNUMBER)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Number:
        if (type != LUA_TNUMBER)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Position:
        triple(lua, function, index);
        return;
    case Arg::Table:
        if (type != LUA_TTABLE)
            wrongArgument(lua, function, index, expected(argument.type));
        return;
    case Arg::Any:
        return;
    }
}

struct EngineFunction {
    const char* name;
    std::array<Argument, 8> arguments;
    std::size_t count;
    // What a placement places, and which argument holds its position and size
    // (0 for none).
    std::optional<Kind> kind = std::nullopt;
    int position = 0;
    int size = 0;
};

constexpr Argument T{Arg::Text}, N{Arg::Number}, P{Arg::Position}, Tb{Arg::Table};
constexpr Argument oN{Arg::Number, true}, oT{Arg::Text, true}, oP{Arg::Position, true},
    oTb{Arg::Table, true}, oAny{Arg::Any, true};

// The shapes the shipped levels use. Trailing values the engine does not need
// may be left out.
const EngineFunction kEngine[] = {
    {"addPoint", {T, P, oP}, 3, Kind::StartPoint, 2},
    {"addAsteroid", {T, P, oN, oN, oN, oN, oN}, 7, Kind::Asteroid, 2},
    {"addPebble", {T, P, oN, oN, oN}, 5, Kind::Pebble, 2},
    {"addSalvage", {T, P, oN, oN, oN, oN, oN}, 7, Kind::Salvage, 2},
    {"addDustCloud", {T, T, P, Tb, N, N}, 6, Kind::DustCloud, 3, 6},
    {"addCloud", {T, T, P, Tb, N, N}, 6, Kind::Cloud, 3, 6},
    {"addNebula", {T, T, P, Tb, N, N}, 6, Kind::Nebula, 3, 6},
    {"addSquadron", {T, T, P, N, P, oN, oN}, 7, Kind::Squadron, 3},
    {"addSphere", {T, P, N}, 3, Kind::Sphere, 2, 3},
    {"addCamera", {T, P, P}, 3, Kind::Camera, 3},
    {"addReactiveFleetSlot", {T, N, N, P, oP, oAny, oAny, oAny}, 8, Kind::FleetSlot, 4},
    {"createSOBGroup", {T}, 1},
    {"addToSOBGroup", {T, T}, 2},
    {"setWorldBoundsInner", {P, P}, 2},
    {"setWorldBoundsOuter", {P, P}, 2},
    {"fogSetActive", {N}, 1},
    {"fogSetStart", {N}, 1},
    {"fogSetEnd", {N}, 1},
    {"fogSetColour", {N, N, N, oN}, 4},
    {"fogSetType", {T}, 1},
    {"fogSetDensity", {N}, 1},
    {"setGlareIntensity", {N}, 1},
    {"setLevelShadowColour", {N, N, N, oN}, 4},
    {"setSensorsManagerCameraDistances", {N, N}, 2},
    {"loadBackground", {T}, 1},
    {"setDefaultMusic", {T}, 1},
    {"setBattleMusic", {T}, 1},
    {"setLightSpecular", {oAny, oAny, oAny, oAny, oAny}, 5},
    {"createDirLight", {oAny, oAny, oAny, oAny, oAny}, 5},
};

void recordCall(lua_State* lua, const char* name) {
    Run& run = runOf(lua);
    ConstantWriter writer = constantWriter(lua, sizeof(EngineCall));
    {
        // Its texts end before any Lua error is raised below.
        EngineCall call{name, {}, run.chunk, callerLine(lua)};
        std::size_t bytes = sizeof(EngineCall);
        bool written = true;
        for (int i = 1, arguments = lua_gettop(lua); i <= arguments && written; ++i) {
            std::string text;
            written = writer.append(text, i);
            bytes += text.size() + sizeof(std::string);
            call.arguments.push_back(std::move(text));
        }
        if (written && bytes <= roomLeft(run)) {
            run.used += bytes;
            run.result.calls.push_back(std::move(call));
        } else if (written) {
            run.outOfMemory = true;
        }
    }
    if (run.outOfMemory)
        outOfMemory(lua);
    chargeWriting(lua, writer);
}

int engineCall(lua_State* lua) {
    const auto& function = kEngine[lua_tointeger(lua, lua_upvalueindex(1))];
    for (std::size_t i = 0; i < function.count; ++i)
        check(lua, function.name, static_cast<int>(i) + 1, function.arguments[i]);
    Run& run = runOf(lua);
    const std::size_t line = callerLine(lua);
    if (function.kind) {
        const auto at = triple(lua, function.name, function.position);
        const double size = function.size ? lua_tonumber(lua, function.size) : 0;
        charge(lua, sizeof(PlacedObject));
        // Game positions are across, height, down; the map's are across, down, height.
        run.result.objects.push_back({*function.kind, at[0], at[2], at[1], size, line, run.chunk});
        if (!run.recordEveryCall)
            return 0;
    }
    if (std::string_view(function.name) == "setWorldBoundsInner")
        run.result.innerBounds = triple(lua, function.name, 2);
    recordCall(lua, function.name);
    return 0;
}

// The mod's calls place in map units already.
void placeMap(lua_State* lua, const char* name, Kind kind, double x, double y, double z, double size = 0) {
    Run& run = runOf(lua);
    if (run.recordEveryCall)
        recordCall(lua, name);
    charge(lua, sizeof(PlacedObject));
    run.result.objects.push_back({kind, x, y, z, size, callerLine(lua), run.chunk});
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
    placeMap(lua, "asteroidAdd", kind, x, y, z, size);
    return 0;
}

int ringAdd(lua_State* lua) {
    const double x = number(lua, "ringAdd", 1);
    const double y = number(lua, "ringAdd", 2);
    const double z = number(lua, "ringAdd", 3);
    placeMap(lua, "ringAdd", Kind::Ring, x, y, z);
    return 0;
}

int nothing(lua_State*) {
    return 0;
}

// Where the library a level names lies, or why the level cannot have it.
struct LibraryFile {
    std::string file;
    std::uintmax_t size = 0;
    std::string refusal;
};

// A name a message shows: a level can make one as long as its memory.
std::string shortened(const std::string& name) {
    return name.size() > 200 ? name.substr(0, 200) + "..." : name;
}

LibraryFile refusedBecause(std::string why) {
    LibraryFile refused;
    refused.refusal = std::move(why);
    return refused;
}

LibraryFile findLibrary(const Run& run, const std::string& path) {
    constexpr std::string_view kData = "data:";
    std::string lower = path.substr(0, kData.size());
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower != kData)
        return refusedBecause("which is not in the game's Data folder");
    std::string relative = path.substr(kData.size());
    std::replace(relative.begin(), relative.end(), '/', '\\');
    while (!relative.empty() && relative.front() == '\\')
        relative.erase(0, 1);
    // Only files inside the Data folder.
    for (std::size_t from = 0; from <= relative.size();) {
        const std::size_t next = std::min(relative.find('\\', from), relative.size());
        if (relative.substr(from, next - from) == "..")
            return refusedBecause("which leads out of the game's Data folder");
        from = next + 1;
    }
    if (run.gameFolder.empty())
        return refusedBecause("and no game folder is named in the options (Hw2 Morvane Dir.)");
    if (run.libraryDepth >= 16)
        return refusedBecause("which is loaded again and again");
    LibraryFile library;
    library.file = run.gameFolder + "Data\\" + relative;
    try {
        const auto host = platform::hostPath(library.file);
        std::error_code failed;
        if (!std::filesystem::is_regular_file(host, failed))
            return refusedBecause("which is not in the game folder (" + shortened(library.file) + ")");
        library.size = std::filesystem::file_size(host, failed);
        if (failed || library.size > kMaxLibraryBytes)
            return refusedBecause("which is larger than any level may be");
    } catch (const platform::Error& error) {
        return refusedBecause(std::string("which cannot be read: ") + error.what());
    }
    return library;
}

// dofilepath("data:scripts/x.lua") runs the game's file in this state, as the
// game does; a file that is not in the game folder leaves the level unread.
// A Lua error jumps over C++ destructors, so every text here ends in its
// block before anything is raised: a level calling this in a loop under
// pcall must not leave its texts behind.
int dofilepath(lua_State* lua) {
    Run& run = runOf(lua);
    needString(lua, "dofilepath", 1);
    const auto refuse = [&](const std::string& path, const std::string& why) {
        run.refusal = run.fileName + ":" + std::to_string(callerLine(lua)) + ": the level needs the library \"" +
                      shortened(path) + "\", " + why;
    };
    std::uintmax_t size = 0;
    {
        const std::string path = lua_tostring(lua, 1);
        const LibraryFile library = findLibrary(run, path);
        if (!library.refusal.empty())
            refuse(path, library.refusal);
        size = library.size;
        run.libraryFile = library.file;
    }
    if (!run.refusal.empty())
        stopLevel(lua);
    charge(lua, static_cast<std::size_t>(size) + 128);
    int loaded = LUA_OK;
    {
        const std::string path = lua_tostring(lua, 1);
        try {
            const std::string text = platform::readFile(run.libraryFile);
            // Loading is protected: it reports its failure instead of raising it.
            loaded = luaL_loadbufferx(lua, text.data(), text.size(), ("=" + path).c_str(), "t");
        } catch (const platform::Error& error) {
            refuse(path, std::string("which cannot be read: ") + error.what());
        }
    }
    if (!run.refusal.empty())
        stopLevel(lua);
    if (loaded != LUA_OK)
        lua_error(lua);
    ++run.libraryDepth;
    const int status = lua_pcall(lua, 0, 0, 0);
    --run.libraryDepth;
    if (status != LUA_OK)
        lua_error(lua);
    return 0;
}

// ---- the Lua 4 globals levels still use

double radians(lua_State* lua, int index) {
    return luaL_checknumber(lua, index) * std::numbers::pi / 180.0;
}
double degreesOf(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
template <double (*F)(double)>
int inDegrees(lua_State* lua) {
    lua_pushnumber(lua, F(radians(lua, 1)));
    return 1;
}
template <double (*F)(double)>
int toDegrees(lua_State* lua) {
    lua_pushnumber(lua, degreesOf(F(luaL_checknumber(lua, 1))));
    return 1;
}
int atan2Degrees(lua_State* lua) {
    lua_pushnumber(lua, degreesOf(std::atan2(luaL_checknumber(lua, 1), luaL_checknumber(lua, 2))));
    return 1;
}
int frexp(lua_State* lua) {
    int exponent = 0;
    lua_pushnumber(lua, std::frexp(luaL_checknumber(lua, 1), &exponent));
    lua_pushinteger(lua, exponent);
    return 2;
}
int ldexp(lua_State* lua) {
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
    lua_pop(lua, 1);
    lua_Number largest = 0;
    std::uint64_t entries = 0;
    lua_pushnil(lua);
    while (lua_next(lua, 1)) {
        ++entries;
        if (lua_type(lua, -2) == LUA_TNUMBER && lua_tonumber(lua, -2) > largest)
            largest = lua_tonumber(lua, -2);
        lua_pop(lua, 1);
    }
    chargeWork(lua, entries);
    lua_pushinteger(lua, static_cast<lua_Integer>(std::clamp(largest, 0.0, 2e9)));
    return 1;
}

// A number as Lua 4 turns it into text ("2", not "2.0").
void pushText(lua_State* lua, int index) {
    NumberText text;
    writeNumber(text, lua, index);
    lua_pushstring(lua, text.data());
}

int tostringLua4(lua_State* lua) {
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
    int argument = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%')
            continue;
        if (++i < text.size() && text[i] == '%')
            continue;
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
            if (value > -9.2e18 && value < 9.2e18) {
                lua_pushinteger(lua, static_cast<lua_Integer>(value));
                lua_replace(lua, argument);
            }
        } else if (conversion == 's') {
            pushText(lua, argument);
            lua_replace(lua, argument);
        }
    }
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
    const bool plain = lua_toboolean(lua, 4) || needle.find_first_of("^$*+?.([%-") == std::string_view::npos;
    if (!plain) {
        const auto repeats = std::count_if(needle.begin(), needle.end(),
                                           [](char c) { return c == '*' || c == '+' || c == '-'; });
        if (length > 1024 || repeats > 1)
            luaL_error(lua, "strfind: a pattern with more than one repetition, or on a text of more than 1024 "
                            "bytes, is not run here; give plain text");
    }
    // A repetition can try every length at every start: the text's length
    // squared, times the pattern.
    const std::uint64_t tries = plain ? length + 1 : (length + 1) * (length + 1);
    chargeWork(lua, tries * (patternLength + 1) / (plain ? 16 : 4));
    lua_pushvalue(lua, lua_upvalueindex(1));
    lua_insert(lua, 1);
    lua_settop(lua, 5);
    if (plain) {
        lua_pushboolean(lua, 1);
        lua_replace(lua, 5);
    }
    lua_call(lua, 4, LUA_MULTRET);
    return lua_gettop(lua);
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

static_assert(Lua4FrontEnd::kArgHelper == "__lua4arg", "the prelude defines the front end's helper");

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
    // strfind keeps find for the patterns it allows.
    lua_getglobal(lua, LUA_STRLIBNAME);
    lua_getfield(lua, -1, "find");
    lua_pushcclosure(lua, strfind, 1);
    lua_setglobal(lua, "strfind");
    lua_getfield(lua, -1, "format");
    lua_pushcclosure(lua, formatLua4, 1);
    lua_setglobal(lua, "format");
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
    for (const char* name : {"floor", "ceil", "sqrt", "abs", "min", "max", "exp", "log"})
        alias(name, name);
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
    if (luaL_loadbufferx(lua, kLua4Globals.data(), kLua4Globals.size(), "=lua4", "t") != LUA_OK)
        lua_error(lua);
    lua_call(lua, 0, 0);
    // The library's own next, whatever the level later calls by that name.
    lua_getglobal(lua, "next");
    lua_pushcclosure(lua, lua4For, 1);
    lua_setglobal(lua, std::string(Lua4FrontEnd::kForHelper).c_str());
}

void installEngine(lua_State* lua) {
    for (std::size_t i = 0; i < std::size(kEngine); ++i) {
        lua_pushinteger(lua, static_cast<lua_Integer>(i));
        lua_pushcclosure(lua, engineCall, 1);
        lua_setglobal(lua, kEngine[i].name);
    }
    lua_register(lua, "dofilepath", dofilepath);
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
    if (!run.refusal.empty())
        throw LevelReadError(run.refusal);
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
    if (lua_getglobal(lua, "player") == LUA_TTABLE)
        keepConstant(lua, -1, run.result.players);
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
    Run& run = runOf(lua);
    run.chunk = LevelChunk::Determ;
    lua_call(lua, 0, 0);
    if (lua_getglobal(lua, "player") == LUA_TTABLE)
        keepConstant(lua, -1, run.result.playersAfterDeterm);
    lua_pop(lua, 1);
    run.chunk = LevelChunk::NonDeterm;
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
        stopLevel(lua);
}

namespace {

// Runs `text`; `owned`, when given, holds it and is emptied once Lua has read it.
SandboxRun runSandboxed(std::string_view fileName, std::string_view text, std::string* owned,
                        const SandboxLimits& limits, const std::string& gameFolder) {
    Run run;
    run.memoryLimit = limits.memoryBytes;
    run.used = limits.memoryHeld;
    run.instructionLimit = limits.instructions;
    run.recordEveryCall = limits.recordEveryCall;
    run.fileName = fileName;
    run.gameFolder = gameFolder;
    std::unique_ptr<lua_State, StateCloser> state(lua_newstate(allocate, &run));
    if (!state)
        throw LevelReadError(run.fileName + ": not enough memory to read the level");
    lua_State* lua = state.get();
    *static_cast<Run**>(lua_getextraspace(lua)) = &run;
    lua_atpanic(lua, [](lua_State*) -> int { std::abort(); });

    // Setting up the libraries allocates and may fail like any Lua call.
    lua_pushcfunction(lua, [](lua_State* l) -> int {
        openSafeLibraries(l);
        installEngine(l);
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
    if (owned) {
        const std::size_t held = owned->capacity();
        *owned = std::string();
        run.used -= std::min(run.used, held);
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

} // namespace

SandboxRun runLevelSandboxed(std::string_view fileName, std::string_view text, const SandboxLimits& limits,
                             const std::string& gameFolder) {
    return runSandboxed(fileName, text, nullptr, limits, gameFolder);
}

SandboxRun runLevelSandboxed(std::string_view fileName, std::string&& text, const SandboxLimits& limits,
                             const std::string& gameFolder) {
    return runSandboxed(fileName, text, &text, limits, gameFolder);
}

} // namespace mapwright
