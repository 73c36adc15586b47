#pragma once

#include "levelfile/SandboxRun.h"

struct lua_State;

namespace mapwright {

// Stand-ins for the engine's functions the shipped levels call while they
// load, and for the mod's asteroidAdd and ringAdd (which its header script
// defines). Each checks its arguments as the game would and records what it
// places or sets, with the chunk it ran in, into the run: placements always,
// settings always, a placement's arguments only when every call is recorded.
class EngineStandIns {
public:
    EngineStandIns(SandboxRun& run, bool recordEveryCall) : run_(run), recordEveryCall_(recordEveryCall) {}

    // Makes every stand-in a global of the state.
    void install(lua_State* lua);
    // Puts the mod's placements back in place of the level's own, so every
    // placement DetermChunk makes is recorded; each one the level had
    // replaced gets a note.
    void restoreModPlacements(lua_State* lua);
    // Calls from now on run in `chunk`.
    void enterChunk(LevelChunk chunk) { chunk_ = chunk; }

private:
    struct ModPlacement {
        const char* name;
        int (*function)(lua_State*);
    };
    static const ModPlacement kMod[2];

    static EngineStandIns& of(lua_State* lua);
    static int engineCall(lua_State* lua);
    static int asteroidAdd(lua_State* lua);
    static int ringAdd(lua_State* lua);
    static int levelOwn(lua_State* lua, int placement);
    void recordCall(lua_State* lua, const char* name);
    // The mod's calls place in map units already.
    void placeMap(lua_State* lua, const char* name, PlacedObject::Kind kind, double x, double y, double z,
                  double size = 0);

    SandboxRun& run_;
    bool recordEveryCall_;
    // Where the calls run now.
    LevelChunk chunk_ = LevelChunk::Load;
};

} // namespace mapwright
