/*
 * Holds lines as one string plus the offset where each begins, and derives a line's end from the
 * next line's start. Every edit must therefore change both members together. Line indexes are not
 * checked, so callers pass existing ones.
 */
#include "toolkit/LineText.h"

#include <algorithm>

namespace toolkit {

std::string_view LineText::line(std::size_t i) const {
    // The view points into the text, so a later edit can leave it dangling.
    return std::string_view(text_).substr(starts_[i], end(i) - starts_[i]);
}

void LineText::append(std::string_view line) {
    text_ += '\n';
    starts_.push_back(text_.size());
    text_ += line;
}

void LineText::replace(std::size_t first, std::size_t count, const std::vector<std::string>& lines) {
    const std::size_t from = starts_[first];
    const std::size_t to = end(first + count - 1);
    std::string joined;
    std::vector<std::size_t> starts;
    starts.reserve(lines.size());
    for (const std::string& line : lines) {
        // Testing the starts, not the joined text, keeps the break after an empty first line.
        if (!starts.empty())
            joined += '\n';
        starts.push_back(from + joined.size());
        joined += line;
    }
    text_.replace(from, to - from, joined);
    const auto first_ = starts_.begin() + static_cast<std::ptrdiff_t>(first);
    starts_.erase(first_, first_ + static_cast<std::ptrdiff_t>(count));
    starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(first), starts.begin(), starts.end());
    // The lines after move by what the text grew or shrank.
    const std::size_t grown = joined.size(), shrunk = to - from;
    // With lines ab, cd, ef, replacing cd by x and yz moves the start of ef from 6 to 6 + 4 - 2 =
    // 8.
    for (std::size_t i = first + lines.size(); i < starts_.size(); ++i)
        starts_[i] = starts_[i] + grown - shrunk;
}

void LineText::clear() {
    text_.clear();
    starts_.assign(1, 0);
}

std::size_t LineText::longest() const {
    std::size_t best = 0, bestSize = 0;
    for (std::size_t i = 0; i < starts_.size(); ++i)
        if (const std::size_t size = end(i) - starts_[i]; size > bestSize) {
            best = i;
            bestSize = size;
        }
    return best;
}

std::size_t LineText::lineOf(std::size_t offset) const {
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

} // namespace toolkit
