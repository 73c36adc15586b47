#pragma once

#include <cstdint>
#include <string>

namespace mapwright {

class OptionStore;

// Values copied out of the option store at start-up and by apply options
// only; edits in the grid reach them at the next apply.
struct DerivedValues {
    std::string levelSizeText = "1";
    // Starts at 1, not 0, so that the map scale and mark sizes, which divide by
    // it, stay defined even when start-up refuses the level size.
    std::int32_t levelSizeNumber = 1;
    std::string levelFileName;
    std::string gameFolderPath;

    // Level size text := option "Level Size"; level size number := the text
    // parsed. A text that is not a whole number, or one below 1, throws
    // platform::Error and leaves text and number as they were.
    void deriveLevelSize(const OptionStore& options);
};

} // namespace mapwright
