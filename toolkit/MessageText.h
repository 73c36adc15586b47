#pragma once

#include <cstddef>
#include <string>

namespace toolkit {

// An error message made fit to read in a box: a quoted value ('...') longer
// than `quoted` characters is cut there and ends in an ellipsis, the whole
// text is held to `total` characters, and a line longer than `line`
// characters is broken, so no box outgrows the screen. Text is in the
// program's bytes (Windows-1252), one character a byte, or host text taken
// apart into characters.
struct MessageText {
    std::size_t quoted = 200;
    std::size_t total = 2000;
    std::size_t line = 120;

    std::string fit(const std::string& message) const;
    std::u32string fit(const std::u32string& message) const;
};

} // namespace toolkit
