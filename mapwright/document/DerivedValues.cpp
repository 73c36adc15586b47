#include "document/DerivedValues.h"

#include "document/OptionStore.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace mapwright {

void DerivedValues::deriveLevelSize(const OptionStore& options) {
    std::string text = options.lookup("Level Size");
    const std::int32_t number = platform::parseInt(text);
    // The map scale, mark sizes and height range divide by the level size.
    if (number < 1)
        throw platform::Error("'" + text + "' is not a valid level size: the level size must be at least 1");
    // Text and number change together: the world bounds the script writes
    // from the text never differ from the map's scale.
    levelSizeText = std::move(text);
    levelSizeNumber = number;
}

} // namespace mapwright
