#include "LineIndex.h"

#include <algorithm>

namespace mapwright {

LineIndex::LineIndex(std::string_view text) : size_(text.size()) {
    starts_.push_back(0);
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at++];
        if (c != '\n' && c != '\r')
            continue;
        if (at < text.size() && (text[at] == '\r' || text[at] == '\n') && text[at] != c)
            ++at;
        starts_.push_back(at);
    }
}

std::size_t LineIndex::lineOf(std::size_t offset) const {
    return static_cast<std::size_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                    starts_.begin());
}

std::size_t LineIndex::startOf(std::size_t line) const {
    if (line == 0)
        return 0;
    return line <= starts_.size() ? starts_[line - 1] : size_;
}

} // namespace mapwright
