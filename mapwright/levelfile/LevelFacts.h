#pragma once

#include "LuaLexer.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

// A position in the game's order: across, height, down.
struct GamePosition {
    double x = 0;
    double y = 0;
    double z = 0;
};

// What a level script says about its players, start points, objects and
// bounds, read from the loading calls without running anything. Offsets are
// bytes of the script, so each fact can be traced to its line and origin.
struct LevelFacts {
    struct MaxPlayers {
        std::size_t offset = 0;
        std::string text;
        std::optional<double> value;
    };
    struct Player {
        std::size_t offset = 0;
        std::string number;
        std::optional<std::string> startPos;
    };
    struct StartPoint {
        std::size_t offset = 0;
        std::string name;
        GamePosition at;
    };
    struct Placed {
        std::size_t offset = 0;
        std::string_view call;
        GamePosition at;
        // asteroidAdd's type argument; empty for other calls.
        std::string_view type;

        // A star of the star field, which lies outside the playing area on purpose.
        bool isStar() const { return type.size() > 4 && type.substr(type.size() - 4) == "Star"; }
    };
    struct Bounds {
        std::size_t offset = 0;
        GamePosition centre;
        GamePosition extent;
    };

    std::optional<MaxPlayers> maxPlayers;
    std::vector<Player> players;
    // Every addPoint, start point or not.
    std::vector<StartPoint> points;
    // Every object placed by a loading call with a plain numeric position.
    std::vector<Placed> objects;
    std::optional<Bounds> innerBounds;
    std::vector<LuaLexer::Finding> findings;
    // False when one of the offsets read() was asked about is no token's start.
    bool tokensStartThere = true;

    // One pass over the script's tokens. `tokenStarts` (ascending) are offsets
    // where a token should begin, outside any string or comment.
    static LevelFacts read(std::string_view script, std::span<const std::size_t> tokenStarts = {});
};

} // namespace mapwright
