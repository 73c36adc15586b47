#include "levelfile/EngineStandIns.h"

#include "levelfile/ConstantWriter.h"
#include "levelfile/SandboxLimiter.h"
#include "levelfile/StandInCall.h"

#include <lua.hpp>

#include <iterator>
#include <optional>
#include <string_view>

namespace mapwright {
namespace {

using Kind = PlacedObject::Kind;
using Argument = StandInCall::Argument;
using Arg = Argument::Type;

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
    // The campaign levels give numbers and a list of ship types after the position.
    {"addReactiveFleetSlot", {T, N, N, P, oAny, oAny, oAny, oAny}, 8, Kind::FleetSlot, 4},
    {"addReactiveFleetResourceSlot", {T, P, oAny, oAny, oAny}, 5, Kind::FleetSlot, 2},
    // A path's name, then any number of point names.
    {"addPath", {T}, 1},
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
    // Calls the game knows whose shape no level here showed: recorded, never refused.
    {"setDustCloudAmbient", {oAny, oAny, oAny, oAny, oAny}, 5},
};

// Where the registry keeps a level's own asteroidAdd and ringAdd.
const char kLevelOwn[2] = {};

bool numbers(lua_State* lua, int count) {
    for (int i = 1; i <= count; ++i)
        if (lua_type(lua, i) != LUA_TNUMBER)
            return false;
    return true;
}

} // namespace

EngineStandIns& EngineStandIns::of(lua_State* lua) {
    return *static_cast<EngineStandIns*>(lua_touserdata(lua, lua_upvalueindex(1)));
}

void EngineStandIns::recordCall(lua_State* lua, const char* name) {
    SandboxLimiter& limiter = SandboxLimiter::of(lua);
    ConstantWriter writer = ConstantWriter::forLevel(lua, sizeof(EngineCall));
    {
        // Its texts end before any Lua error is raised below.
        EngineCall call{name, {}, chunk_, StandInCall::line(lua)};
        std::size_t bytes = sizeof(EngineCall);
        bool written = true;
        for (int i = 1, arguments = lua_gettop(lua); i <= arguments && written; ++i) {
            std::string text;
            written = writer.append(text, i);
            bytes += text.size() + sizeof(std::string);
            call.arguments.push_back(std::move(text));
        }
        if (written && bytes <= limiter.roomLeft()) {
            limiter.hold(bytes);
            run_.calls.push_back(std::move(call));
        } else if (written) {
            limiter.markOutOfMemory();
        }
    }
    if (limiter.ranOutOfMemory())
        limiter.outOfMemory(lua);
    writer.charge();
}

// Each engine function is this one closure, with the stand-ins and its index
// in kEngine as upvalues.
int EngineStandIns::engineCall(lua_State* lua) {
    EngineStandIns& engine = of(lua);
    const auto& function = kEngine[lua_tointeger(lua, lua_upvalueindex(2))];
    for (std::size_t i = 0; i < function.count; ++i)
        StandInCall::check(lua, function.name, static_cast<int>(i) + 1, function.arguments[i]);
    const std::size_t line = StandInCall::line(lua);
    if (function.kind) {
        const auto at = StandInCall::position(lua, function.name, function.position);
        const double size = function.size ? lua_tonumber(lua, function.size) : 0;
        SandboxLimiter::of(lua).charge(lua, sizeof(PlacedObject));
        // Game positions are across, height, down; the map's are across, down, height.
        engine.run_.objects.push_back({*function.kind, at[0], at[2], at[1], size, line, engine.chunk_});
        if (!engine.recordEveryCall_)
            return 0;
    }
    if (std::string_view(function.name) == "setWorldBoundsInner")
        engine.run_.innerBounds = StandInCall::position(lua, function.name, 2);
    engine.recordCall(lua, function.name);
    return 0;
}

void EngineStandIns::placeMap(lua_State* lua, const char* name, Kind kind, double x, double y, double z,
                              double size) {
    if (recordEveryCall_)
        recordCall(lua, name);
    SandboxLimiter::of(lua).charge(lua, sizeof(PlacedObject));
    run_.objects.push_back({kind, x, y, z, size, StandInCall::line(lua), chunk_});
}

// The mod's placement: the fifth argument is a local's table (whose one entry
// says its class and a nebula's size) or a template's type.
// A call the stand-in cannot read runs the level's own function, as the game
// runs it: what the level defines wins. -1 when the level has none.
int EngineStandIns::levelOwn(lua_State* lua, int placement) {
    if (lua_rawgetp(lua, LUA_REGISTRYINDEX, &kLevelOwn[placement]) != LUA_TFUNCTION) {
        lua_pop(lua, 1);
        return -1;
    }
    lua_insert(lua, 1);
    lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
    return lua_gettop(lua);
}

int EngineStandIns::asteroidAdd(lua_State* lua) {
    if (!numbers(lua, 3) || lua_type(lua, 4) != LUA_TSTRING)
        if (const int results = levelOwn(lua, 0); results >= 0)
            return results;
    const double x = StandInCall::number(lua, "asteroidAdd", 1);
    const double y = StandInCall::number(lua, "asteroidAdd", 2);
    const double z = StandInCall::number(lua, "asteroidAdd", 3);
    StandInCall::needString(lua, "asteroidAdd", 4);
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
    of(lua).placeMap(lua, "asteroidAdd", kind, x, y, z, size);
    return 0;
}

int EngineStandIns::ringAdd(lua_State* lua) {
    if (!numbers(lua, 3))
        if (const int results = levelOwn(lua, 1); results >= 0)
            return results;
    const double x = StandInCall::number(lua, "ringAdd", 1);
    const double y = StandInCall::number(lua, "ringAdd", 2);
    const double z = StandInCall::number(lua, "ringAdd", 3);
    of(lua).placeMap(lua, "ringAdd", Kind::Ring, x, y, z);
    return 0;
}

// The mod's header script defines these; the reader's stand-ins take their
// place again before DetermChunk runs. Each closure is made once and kept in
// the registry, so the level finds the same function before and after.
const EngineStandIns::ModPlacement EngineStandIns::kMod[2] = {
    {"asteroidAdd", asteroidAdd},
    {"ringAdd", ringAdd},
};

void EngineStandIns::install(lua_State* lua) {
    for (std::size_t i = 0; i < std::size(kEngine); ++i) {
        lua_pushlightuserdata(lua, this);
        lua_pushinteger(lua, static_cast<lua_Integer>(i));
        lua_pushcclosure(lua, engineCall, 2);
        lua_setglobal(lua, kEngine[i].name);
    }
    for (const ModPlacement& placement : kMod) {
        lua_pushlightuserdata(lua, this);
        lua_pushcclosure(lua, placement.function, 1);
        lua_pushvalue(lua, -1);
        lua_rawsetp(lua, LUA_REGISTRYINDEX, &placement);
        lua_setglobal(lua, placement.name);
    }
}

void EngineStandIns::restoreModPlacements(lua_State* lua) {
    for (std::size_t i = 0; i < std::size(kMod); ++i) {
        const ModPlacement& placement = kMod[i];
        lua_getglobal(lua, placement.name);
        lua_rawgetp(lua, LUA_REGISTRYINDEX, &placement);
        if (!lua_rawequal(lua, -1, -2)) {
            run_.notes.push_back(SandboxLimiter::of(lua).fileName() + ": the level's own " + placement.name +
                                 " was set aside; its calls are read as placements where they give a "
                                 "position, the level's own runs the others");
            lua_pushvalue(lua, -2);
            lua_rawsetp(lua, LUA_REGISTRYINDEX, &kLevelOwn[i]);
        }
        lua_setglobal(lua, placement.name);
        lua_pop(lua, 1);
    }
}

} // namespace mapwright
