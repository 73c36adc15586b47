#pragma once

#include <string>
#include <string_view>

namespace mapwright {

// A Lua statement written over several lines, put on one line so that a row,
// an object set and the grid hold it whole.
class StatementLines {
public:
    struct Joined {
        std::string text;
        // False when a string spans the lines (a long string, or a short one
        // continued with a backslash): the text then comes back unchanged.
        bool whole = true;
    };

    // Each line break inside the statement, outside strings, becomes one blank
    // together with the blanks around it; comments are dropped. Line breaks at
    // the very end stay as they are (a ring row ends with one). A text of one
    // line comes back unchanged.
    static Joined join(std::string_view text);

    // The text ends inside a string, so the next line of a file continues it.
    static bool endsInsideString(std::string_view text);

    // What opened the string the text ends inside ("[[", "[==[", or the quote
    // of a string continued with a backslash), empty when it ends outside any.
    // A line that continues the string reads as this followed by the line.
    static std::string openStringAtEnd(std::string_view text);
};

} // namespace mapwright
