#include "canvas/MarkList.h"

#include <algorithm>

namespace mapwright {

namespace {

bool bySerial(const Mark& a, const Mark& b) {
    return a.serial < b.serial;
}

} // namespace

const Mark& MarkList::add(PixelPosition centre, int radius, ColourInt colour, bool beneath) {
    marks_.push_back({centre, radius, colour, nextSerial_++, beneath ? 1u : 0u});
    return marks_.back();
}

bool MarkList::remove(const std::vector<Mark>& taken) {
    const auto kept = std::remove_if(marks_.begin(), marks_.end(), [&](const Mark& mark) {
        return std::binary_search(taken.begin(), taken.end(), mark, bySerial);
    });
    const bool removed = kept != marks_.end();
    marks_.erase(kept, marks_.end());
    return removed;
}

void MarkList::restore(const std::vector<Mark>& marks) {
    const auto middle = static_cast<std::ptrdiff_t>(marks_.size());
    for (const Mark& mark : marks)
        if (!std::binary_search(marks_.begin(), marks_.begin() + middle, mark, bySerial))
            marks_.push_back(mark);
    std::inplace_merge(marks_.begin(), marks_.begin() + middle, marks_.end(), bySerial);
}

std::vector<Mark> MarkList::since(std::uint64_t first) const {
    const auto from = std::lower_bound(marks_.begin(), marks_.end(), Mark{{}, 0, 0, first}, bySerial);
    return {from, marks_.end()};
}

} // namespace mapwright
