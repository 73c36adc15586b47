#pragma once

#include "platform/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

// A level that could not be read: the text names the file and, where it can,
// the line ("TempMap.level:12: ...").
class LevelReadError : public platform::Error {
public:
    using platform::Error::Error;
};

// What a level may use while it runs. A level of 100,000 objects runs a few
// million instructions and needs a few hundred MB at most.
struct SandboxLimits {
    std::uint64_t instructions = 200'000'000;
    std::size_t memoryBytes = 768u * 1024 * 1024;
    // Bytes the caller keeps for the same level, counted within memoryBytes.
    std::size_t memoryHeld = 0;
    // Also record the arguments of every placement, not only of the settings
    // (costly on big levels; runs are compared whole this way).
    bool recordEveryCall = false;
};

// Where a call ran: while the level loaded (its chunk, and the libraries it
// loaded), in DetermChunk or in NonDetermChunk.
enum class LevelChunk : std::uint8_t { Load, Determ, NonDeterm };

// An object a loading call placed, in map units: x across, y down, z height.
struct PlacedObject {
    enum class Kind : std::uint8_t {
        StartPoint,
        Ring,
        DustCloud,
        Pebble,
        Asteroid,
        LocalSquadron,
        LocalNebula,
        Template,
        Squadron,
        Nebula,
        Salvage,
        Cloud,
        Sphere,
        Camera,
        FleetSlot,
    };
    Kind kind;
    double x = 0;
    double y = 0;
    double z = 0;
    // Dust cloud and nebula size; 0 for the other kinds.
    double size = 0;
    std::size_t line = 0;
    LevelChunk chunk = LevelChunk::Determ;
};

// One call of an engine setting or placement, with its arguments written as
// Lua constants ("50000", "\"m04\"", "{0, 0, 0}"), so a call can be compared
// with another or its values taken as options.
struct EngineCall {
    std::string name;
    std::vector<std::string> arguments;
    LevelChunk chunk = LevelChunk::Determ;
    std::size_t line = 0;
};

// What running a level told: the objects its loading calls placed and the
// globals the options come from.
struct SandboxRun {
    std::vector<PlacedObject> objects;
    // The extent of the last setWorldBoundsInner call, in the game's order.
    std::optional<std::array<double, 3>> innerBounds;
    std::optional<std::string> levelDesc;
    std::optional<double> maxPlayers;
    // The player table as the level's chunk left it, as a Lua constant, or
    // nothing when there is none.
    std::optional<std::string> players;
    // The same after DetermChunk ran.
    std::optional<std::string> playersAfterDeterm;
    // Every engine call in the order made.
    std::vector<EngineCall> calls;
    // Things the reader stood in for and the user should know.
    std::vector<std::string> notes;
};

// Runs a level script in a Lua 5.4 state that has only the safe parts of the
// base library, string, math and table, the Lua 4 globals levels use (random,
// sin and cos in degrees, getn, ...), and stand-ins for the engine's loading
// calls that record what they place. The chunk runs, then DetermChunk and
// NonDetermChunk. An error, a call with arguments of the wrong type, running
// past the instruction limit or the memory limit throws LevelReadError naming
// `fileName` and the line. dofilepath("data:...") runs the named file of
// `gameFolder`'s Data folder in the same state; a library that is not there
// refuses the level, naming it.
SandboxRun runLevelSandboxed(std::string_view fileName, std::string_view text,
                             const SandboxLimits& limits = {}, const std::string& gameFolder = {});
// The same for a text the run may let go of once Lua has read it: a big
// level's text is not kept beside what Lua made of it. Its capacity counts in
// `limits.memoryHeld` until then.
SandboxRun runLevelSandboxed(std::string_view fileName, std::string&& text, const SandboxLimits& limits = {},
                             const std::string& gameFolder = {});

} // namespace mapwright
