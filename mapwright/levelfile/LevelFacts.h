#pragma once

#include "lua4/LuaLexer.h"

#include <cstddef>
#include <cstdint>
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
    // What an expression is without running anything, as far as it can tell.
    struct Constant {
        enum class Kind : std::uint8_t {
            Number,
            Text,
            Nil,
            Table,
            // A bare name, which may hold anything.
            Name,
            // Anything else: a call, a field, arithmetic on names, ...
            Unknown,
        };
        Kind kind = Kind::Unknown;
        double number = 0;
        // The expression as written.
        std::string_view text;
        // A bare name that the script never sets: the game reads nil. Only
        // said when the script sets no globals by other means (dofilepath,
        // setglobal, ...).
        bool setNowhere = false;
        // A table's items, when it is a plain list.
        std::vector<Constant> items;
    };
    struct MaxPlayers {
        std::size_t offset = 0;
        Constant value;
    };
    // A call that sets what the options hold: fogSetActive(0), setGlareIntensity(0.5), ...
    struct OptionCall {
        std::size_t offset = 0;
        std::string_view call;
        // The call as written, up to its ")".
        std::string_view text;
        std::vector<Constant> arguments;
    };
    struct Player {
        std::size_t offset = 0;
        // The player's key as a whole number ("0"); empty for a list item of
        // "player = { {...}, {...} }", whose number the game gives by place.
        std::string number;
        // "startPos = 0": the player starts at no StartPos point, as the
        // campaign's players do.
        bool noStartPoint = false;
    };
    struct StartPoint {
        std::size_t offset = 0;
        std::string name;
        GamePosition at;
        // False when the position is worked out while the level runs.
        bool atKnown = true;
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
    // Players as the level's table gets them: "player[0] = {...}" and the
    // items of "player = {...}". A key that is not a number (a player made in
    // a loop) sets playersComputed instead.
    std::vector<Player> players;
    bool playersComputed = false;
    std::vector<OptionCall> options;
    // The level sets globals by name or from another file (dofilepath,
    // setglobal, ...): a name it never sets may still hold something.
    bool setsGlobals = false;
    // Every addPoint of a constant name, start point or not.
    std::vector<StartPoint> points;
    // Points are also named while the level runs (a name in a variable, a
    // library loaded): a player's start point may be among them.
    bool pointsComputed = false;
    // "function DetermChunk()" at the top level: offsets of its "function",
    // of what follows its ")" and of its "end" (SIZE_MAX when none closes it).
    struct FunctionLines {
        std::size_t function = 0;
        std::size_t afterHeader = 0;
        std::size_t end = 0;
    };
    std::optional<FunctionLines> determChunk;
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
