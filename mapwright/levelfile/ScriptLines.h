#pragma once

#include "document/ScriptOrigin.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace mapwright {

class RowMemory;

// Line numbers of a generated script, counted as LineIndex counts them, but
// passing over each row read before whose line ends are all CR LF by its count
// of them: a problem at the end of a long script costs no pass over all of it.
class ScriptLines {
public:
    ScriptLines(std::string_view script, const std::vector<ScriptOrigin>& origins, const RowMemory& rows)
        : script_(script), origins_(origins), rows_(rows) {}

    // 1-based line holding the byte at offset.
    std::size_t lineOf(std::size_t offset);

private:
    // The line of the next byte, and the line end just passed that the next
    // byte may pair with.
    struct Mark {
        std::size_t line = 1;
        char pending = 0;
    };

    Mark scan(Mark mark, std::size_t from, std::size_t to) const;
    // The mark after origin i's stretch. A row read before whose line ends
    // are all CR LF is passed over by their count, plus the one the writer adds.
    Mark pass(Mark mark, std::size_t i) const;
    // The mark at the start of an origin, counting on from the last one kept.
    Mark markAt(std::size_t origin);

    // A mark is kept at the start of every so many origins.
    static constexpr std::size_t kMarkEvery = 64;

    std::string_view script_;
    const std::vector<ScriptOrigin>& origins_;
    const RowMemory& rows_;
    // At the start of origins 0, kMarkEvery, 2 kMarkEvery, ... as far as counted.
    std::vector<Mark> marks_;
};

} // namespace mapwright
