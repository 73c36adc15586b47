#pragma once

#include "document/ScriptOrigin.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mapwright {

class LevelDocument;
class RowMemory;

// The script with the middle of each run of four or more rows that stand
// alone left out. In their place one statement declares the local names those
// rows declare, so the parser counts the same locals. Kept are the first two
// rows and the last of each run: whatever comes before a run reads its first
// row as the game would, and whatever follows reads on from the last.
class ShortScript {
public:
    ShortScript(std::string_view script, const std::vector<ScriptOrigin>& origins,
                const LevelDocument& document, const RowMemory& rows);

    std::string text;
    // Where each shortened run's first statement begins in the text.
    std::vector<std::size_t> runStarts;
    // The origins of the rows left out, as [first, end) ranges.
    std::vector<std::pair<std::size_t, std::size_t>> leftOut;
    // Of those, the rows that place players or start points: row, and the offset of its value.
    std::vector<std::pair<std::size_t, std::size_t>> leftOutWithPlayers;

    // The script offset of a byte of the text outside the declarations.
    std::size_t toScript(std::size_t offset) const;

private:
    // text from `at` on continues the script from `from` on.
    struct Piece {
        std::size_t at;
        std::size_t from;
    };

    void copy(std::size_t from, std::size_t to);
    // Leaves out the rows of origins [first, end), declaring their locals.
    void leaveOut(const std::vector<ScriptOrigin>& origins, std::size_t first, std::size_t end,
                  const LevelDocument& document, const RowMemory& rows);

    std::string_view script_;
    std::vector<Piece> pieces_;
};

} // namespace mapwright
