#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mapwright {

// Line numbers of a script counted as Lua counts them: CR LF, LF CR, a lone
// CR and a lone LF each end one line. So a line Lua names in an error message
// is found here. Lines are counted only as far as a question needs: a problem
// near the top of a long script does not cost a pass over all of it.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) : text_(text) {}

    std::size_t lineCount() const;
    // 1-based line holding the byte at offset.
    std::size_t lineOf(std::size_t offset) const;
    // First byte of a 1-based line; the text's end for lines past the last.
    std::size_t startOf(std::size_t line) const;

private:
    // Counts the line ends before `offset`, and the one at it.
    void countTo(std::size_t offset) const;

    std::string_view text_;
    // Where each line counted so far starts.
    mutable std::vector<std::size_t> starts_{0};
    // Every line end before this is in starts_.
    mutable std::size_t counted_ = 0;
};

} // namespace mapwright
