#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mapwright {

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

} // namespace mapwright
