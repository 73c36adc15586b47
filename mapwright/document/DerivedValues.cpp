#include "DerivedValues.h"

#include "OptionStore.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace mapwright {

void DerivedValues::deriveLevelSize(const OptionStore& options) {
    levelSizeText = options.lookup("Level Size");
    const std::int32_t number = platform::parseInt(levelSizeText);
    // The map scale, mark sizes and height range divide by the level size.
    if (number < 1)
        throw platform::Error("'" + levelSizeText +
                              "' is not a valid level size: the level size must be at least 1");
    levelSizeNumber = number;
}

} // namespace mapwright
