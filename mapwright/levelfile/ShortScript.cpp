/*
 * Builds a shorter text to parse in place of the script and keeps what is needed to carry
 * positions back. The constructor walks the origins once, using copy() for kept stretches and
 * leaveOut() for the middles of runs; toScript() then reads the pieces copy() recorded. Copying
 * only goes forward, so the pieces are sorted by text offset, as the binary search needs.
 */
#include "levelfile/ShortScript.h"

#include "levelfile/RowMemory.h"

#include "document/LevelDocument.h"

#include <algorithm>

namespace mapwright {

ShortScript::ShortScript(std::string_view script, const std::vector<ScriptOrigin>& origins,
                         const LevelDocument& document, const RowMemory& rows)
    : script_(script) {
    const auto standsAlone = [&](std::size_t i) {
        const ScriptOrigin& origin = origins[i];
        const std::size_t end = i + 1 < origins.size() ? origins[i + 1].offset : script.size();
        return origin.kind == ScriptOrigin::Kind::Row && origin.index < rows.size() &&
               rows.standsAlone(origin.index) && end - origin.offset == rows.valueSize(origin.index) + 2;
    };
    std::size_t copied = 0;
    std::size_t first = 0;
    std::size_t length = 0;
    // One step past the last origin closes a run that reaches the end of the script.
    for (std::size_t i = 0; i <= origins.size(); ++i) {
        if (i < origins.size() && standsAlone(i)) {
            if (length++ == 0)
                first = i;
            continue;
        }
        // For a run of origins 5 to 8, first is 5 and last is 8: 5, 6 and 8 stay and only 7 goes.
        if (length >= 4) {
            const std::size_t last = first + length - 1;
            // Worked out before copy() makes the text longer: with 500 bytes of text, copied at
            // 1000, the row at 1200 and its start 3 bytes in, the run starts at 703.
            runStarts.push_back(text.size() + origins[first].offset + rows.start(origins[first].index) -
                                copied);
            copy(copied, origins[first + 2].offset);
            leaveOut(origins, first + 2, last, document, rows);
            copied = origins[last].offset;
        }
        length = 0;
    }
    copy(copied, script.size());
}

std::size_t ShortScript::toScript(std::size_t offset) const {
    const auto it = std::upper_bound(pieces_.begin(), pieces_.end(), offset,
                                     [](std::size_t at, const Piece& piece) { return at < piece.at; });
    if (it == pieces_.begin())
        return offset;
    // With a piece at 700 from 5000, text offset 710 is script offset 5010.
    return (it - 1)->from + (offset - (it - 1)->at);
}

void ShortScript::copy(std::size_t from, std::size_t to) {
    pieces_.push_back({text.size(), from});
    text.append(script_.substr(from, to - from));
}

void ShortScript::leaveOut(const std::vector<ScriptOrigin>& origins, std::size_t first, std::size_t end,
                           const LevelDocument& document, const RowMemory& rows) {
    leftOut.emplace_back(first, end);
    // 201 names are more than a function may have: further names cannot
    // change what the parser says.
    constexpr std::size_t kEnough = 201;
    std::size_t names = 0;
    for (std::size_t i = first; i < end; ++i) {
        const std::size_t row = origins[i].index;
        if (rows.hasPlayersOrPoints(row))
            leftOutWithPlayers.emplace_back(row, origins[i].offset);
        rows.forEachLocal(row, [&](const RowName& name) {
            // The first 201 names are written, as in "local a,b"; later ones are passed over.
            if (names++ >= kEnough)
                return;
            text += names == 1 ? "local " : ",";
            text += document.value(row).substr(name.offset, name.length);
        });
    }
    if (names > 0)
        text += "\r\n";
}

} // namespace mapwright
