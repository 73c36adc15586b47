#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace mapwright {

// Line numbers of a script counted as Lua counts them: CR LF, LF CR, a lone
// CR and a lone LF each end one line. So a line Lua names in an error message
// is found here.
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    std::size_t lineCount() const { return starts_.size(); }
    // 1-based line holding the byte at offset.
    std::size_t lineOf(std::size_t offset) const;
    // First byte of a 1-based line; the text's end for lines past the last.
    std::size_t startOf(std::size_t line) const;

private:
    std::size_t size_;
    std::vector<std::size_t> starts_;
};

} // namespace mapwright
