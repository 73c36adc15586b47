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
};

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
    };
    Kind kind;
    double x = 0;
    double y = 0;
    double z = 0;
    // Dust cloud and nebula size; 0 for the other kinds.
    double size = 0;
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
    // Things the reader stood in for and the user should know.
    std::vector<std::string> notes;
};

// Runs a level script in a Lua 5.4 state that has only the safe parts of the
// base library, string, math and table, the Lua 4 globals levels use (random,
// sin and cos in degrees, getn, ...), and stand-ins for the engine's loading
// calls that record what they place. The chunk runs, then DetermChunk and
// NonDetermChunk. An error, a call with arguments of the wrong type, running
// past the instruction limit or the memory limit throws LevelReadError naming
// `fileName` and the line.
SandboxRun runLevelSandboxed(std::string_view fileName, std::string_view text,
                             const SandboxLimits& limits = {});

} // namespace mapwright
