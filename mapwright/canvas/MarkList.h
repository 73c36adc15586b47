#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MarkStyle.h"

#include <cstdint>
#include <vector>

namespace mapwright {

// One mark on the map picture. The serial orders marks by when they were first
// painted, so a mark put back by a redo goes back to its place among the others.
struct Mark {
    PixelPosition centre;
    int radius = 0;
    ColourInt colour = 0;
    std::uint64_t serial : 63 = 0;
    // Drawn beneath the other marks: the stars, which come by the thousand.
    std::uint64_t beneath : 1 = 0;

    bool operator==(const Mark&) const = default;
};

// The marks on the map picture, in painting order; the picture is redrawn from
// them over its background.
class MarkList {
public:
    const std::vector<Mark>& marks() const { return marks_; }
    std::size_t size() const { return marks_.size(); }
    // The serial the next mark will get.
    std::uint64_t nextSerial() const { return nextSerial_; }

    const Mark& add(PixelPosition centre, int radius, ColourInt colour, bool beneath = false);
    // Removes every mark; serials keep counting.
    void clear() { marks_.clear(); }
    // Removes the marks with the serials of `taken` (sorted by serial); false
    // when none of them was there.
    bool remove(const std::vector<Mark>& taken);
    // Puts marks back at their places by serial; marks already there stay once.
    void restore(const std::vector<Mark>& marks);
    // The marks with serials from `first` on.
    std::vector<Mark> since(std::uint64_t first) const;

private:
    std::vector<Mark> marks_;
    std::uint64_t nextSerial_ = 1;
};

} // namespace mapwright
