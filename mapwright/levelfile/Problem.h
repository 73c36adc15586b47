#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mapwright {

// One thing wrong with a level, said in a map maker's words.
struct Problem {
    // Error: the game will not load the level. Warning: it loads, but is
    // likely not what the map maker meant.
    enum class Severity : std::uint8_t { Error, Warning };

    Severity severity = Severity::Error;
    std::string message;
    // The document rows concerned (0-based), when the problem comes from rows.
    std::vector<std::size_t> rows;
    // The level script line concerned (1-based); 0 for none.
    std::size_t line = 0;

    bool operator==(const Problem&) const = default;
};

} // namespace mapwright
