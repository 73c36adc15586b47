#pragma once

struct lua_State;

namespace mapwright {

// The game's Lua 4.0 globals that levels still use, made of Lua 5.4's
// libraries: sin, cos and the like in degrees, getn reading t.n, tinsert and
// tremove keeping it, mod, random with whole bounds, the str* functions,
// format truncating to whole numbers, and numbers turned into text as Lua 4
// writes them (tostring, format("%s") and the operands of ".."); also the
// helpers the Lua 4 front end's text calls. strfind runs a pattern only where
// matching stays short, and charges its work like getn to the level's limits.
class Lua4Globals {
public:
    // Defines them in a state whose base, string, math and table libraries
    // are open and already counted (installCountedLibrary), so the names
    // taken from them (strrep, sort, ...) count too.
    static void install(lua_State* lua);
};

} // namespace mapwright
