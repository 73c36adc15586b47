#pragma once

#include "levelfile/EngineStandIns.h"
#include "levelfile/LevelReadError.h"
#include "levelfile/LibraryLoader.h"
#include "levelfile/SandboxLimiter.h"
#include "levelfile/SandboxLimits.h"
#include "levelfile/SandboxRun.h"

#include <string>
#include <string_view>

namespace mapwright {

// Runs a level script in a Lua 5.4 state that has only the safe parts of the
// base library, string, math and table, the Lua 4 globals levels use
// (Lua4Globals), and stand-ins for the engine's loading calls that record
// what they place (EngineStandIns). The chunk runs, then DetermChunk and
// NonDetermChunk. An error, a call with arguments of the wrong type, running
// past the instruction limit or the memory limit (SandboxLimiter) throws
// LevelReadError naming `fileName` and the line. dofilepath("data:...") runs
// the named file of `gameFolder`'s Data folder in the same state
// (LibraryLoader); a library that is not there refuses the level, naming it.
class LuaSandbox {
public:
    static SandboxRun run(std::string_view fileName, std::string_view text, const SandboxLimits& limits = {},
                          const std::string& gameFolder = {});
    // The same for a text the run may let go of once Lua has read it: a big
    // level's text is not kept beside what Lua made of it. Its capacity counts
    // in `limits.memoryHeld` until then.
    static SandboxRun run(std::string_view fileName, std::string&& text, const SandboxLimits& limits = {},
                          const std::string& gameFolder = {});

private:
    LuaSandbox(std::string_view fileName, const SandboxLimits& limits, const std::string& gameFolder);

    // Runs `text`; `owned`, when given, holds it and is emptied once Lua has read it.
    SandboxRun runText(std::string_view text, std::string* owned);
    // A protected call of the function below its arguments on the stack;
    // throws LevelReadError when it fails or the level was stopped inside it.
    void call(lua_State* lua, int arguments);
    // A protected call of a step of the run, with the sandbox as its argument:
    // it allocates nothing outside the call, where a level that used up its
    // memory would bring the reader down.
    void runStep(lua_State* lua, int (*step)(lua_State*));

    // The sandbox a step was given.
    static LuaSandbox& of(lua_State* lua);
    static int setUp(lua_State* lua);
    static int afterChunk(lua_State* lua);
    static int runChunkFunctions(lua_State* lua);

    SandboxLimiter limiter_;
    SandboxRun result_;
    EngineStandIns engine_;
    LibraryLoader libraries_;
};

} // namespace mapwright
