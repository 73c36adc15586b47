#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// Lines of text kept in one piece, joined by LF, with where each line starts:
// adding a line costs no allocation of its own, and the whole text is there
// without joining. There is always at least one line; an empty text is one
// empty line.
class LineText {
public:
    std::size_t size() const { return starts_.size(); }
    const std::string& text() const { return text_; }
    std::string_view line(std::size_t i) const;

    // A new last line.
    void append(std::string_view line);
    // Lines first .. first + count - 1 (count at least 1) become `lines` (at
    // least one).
    void replace(std::size_t first, std::size_t count, const std::vector<std::string>& lines);
    void clear();

    // The line with the most bytes (the first of them).
    std::size_t longest() const;

    // Where line i starts in text(), and the line a byte of text() lies on
    // (a line break counts to the line it ends).
    std::size_t start(std::size_t i) const { return starts_[i]; }
    std::size_t lineOf(std::size_t offset) const;

private:
    std::size_t end(std::size_t i) const { return i + 1 < starts_.size() ? starts_[i + 1] - 1 : text_.size(); }

    std::string text_;
    std::vector<std::size_t> starts_{0};
};

} // namespace toolkit
