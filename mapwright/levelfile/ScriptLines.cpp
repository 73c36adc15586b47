/*
 * Turns a byte offset in a generated script into a line number. A Mark carries the count through
 * the text together with a line end that may still be half of a pair; each step takes a mark and
 * returns the next. lineOf() has markAt() bring it to the origin holding the offset, stretch by
 * stretch through pass(), and scan() covers the rest byte by byte. Kept marks hold only while
 * script, origins and rows stay unchanged.
 */
#include "levelfile/ScriptLines.h"

#include "levelfile/RowMemory.h"

#include <algorithm>

namespace mapwright {
namespace {

bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
// Two equal line ends do not pair: LF LF ends two lines, CR LF one.
bool isPartner(char pending, char c) {
    return pending != 0 && isLineEnd(c) && c != pending;
}

} // namespace

std::size_t ScriptLines::lineOf(std::size_t offset) {
    offset = std::min(offset, script_.size());
    const auto after =
        std::upper_bound(origins_.begin(), origins_.end(), offset,
                         [](std::size_t at, const ScriptOrigin& origin) { return at < origin.offset; });
    const std::size_t origin =
        after == origins_.begin() ? 0 : static_cast<std::size_t>(after - origins_.begin()) - 1;
    const Mark mark = origins_.empty() ? Mark{} : scan(markAt(origin), origins_[origin].offset, offset);
    // The second byte of a CR LF or LF CR still belongs to the line it ends.
    return mark.line - (offset < script_.size() && isPartner(mark.pending, script_[offset]) ? 1 : 0);
}

ScriptLines::Mark ScriptLines::scan(Mark mark, std::size_t from, std::size_t to) const {
    for (std::size_t at = from; at < to; ++at) {
        const char c = script_[at];
        if (isPartner(mark.pending, c)) {
            // Clearing this keeps a pair from taking in a third byte: CR LF CR is two line ends.
            mark.pending = 0;
            continue;
        }
        mark.pending = 0;
        if (isLineEnd(c)) {
            ++mark.line;
            mark.pending = c;
        }
    }
    return mark;
}

ScriptLines::Mark ScriptLines::pass(Mark mark, std::size_t i) const {
    const ScriptOrigin& stretch = origins_[i];
    const std::size_t end = i + 1 < origins_.size() ? origins_[i + 1].offset : script_.size();
    // The count holds only if no half pair reaches into the row and the stretch is exactly the
    // row's value plus two bytes.
    if (mark.pending == 0 && stretch.kind == ScriptOrigin::Kind::Row && stretch.index < rows_.size() &&
        rows_.plainLineEnds(stretch.index) && end - stretch.offset == rows_.valueSize(stretch.index) + 2)
        return {mark.line + rows_.lineEnds(stretch.index) + 1, 0};
    return scan(mark, stretch.offset, end);
}

ScriptLines::Mark ScriptLines::markAt(std::size_t origin) {
    if (marks_.empty())
        marks_.push_back({});
    // For origin 130 the marks of origins 0, 64 and 128 are kept, and only 128 and 129 are passed
    // again.
    while (marks_.size() <= origin / kMarkEvery) {
        Mark mark = marks_.back();
        for (std::size_t i = (marks_.size() - 1) * kMarkEvery; i < marks_.size() * kMarkEvery; ++i)
            mark = pass(mark, i);
        marks_.push_back(mark);
    }
    Mark mark = marks_[origin / kMarkEvery];
    for (std::size_t i = origin / kMarkEvery * kMarkEvery; i < origin; ++i)
        mark = pass(mark, i);
    return mark;
}

} // namespace mapwright
