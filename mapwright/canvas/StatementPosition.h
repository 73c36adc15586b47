#pragma once

#include "canvas/MapPosition.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace mapwright {

// Where a placing statement keeps its position, so the position can be read
// and written back in the same form: the engine's calls take a table {X, Z, Y}
// (height second), the mod's ringAdd and asteroidAdd three numbers X, Y, Z.
// Only plain whole or decimal numbers are positions that can be moved; a
// statement computing them (random(...), a local) is read as not movable.
struct StatementPosition {
    std::string call;      // "addPebble", "asteroidAdd", ...
    MapPosition position;  // X across, Y down, Z height, truncated to whole units
    // The text of each number in the statement, in the order X, Y, Z: its
    // first byte and length.
    std::array<std::size_t, 3> start{};
    std::array<std::size_t, 3> length{};
};

// Reads a statement's position; nothing when it is no placing call this
// program knows or its position is not plain numbers.
std::optional<StatementPosition> readStatementPosition(std::string_view statement);

// The statement with its position replaced, every other byte kept; nothing
// when the position cannot be read. Numbers are written as a click writes
// them: whole, in decimal, "-" before negative ones.
std::optional<std::string> moveStatement(std::string_view statement, const MapPosition& to);

} // namespace mapwright
