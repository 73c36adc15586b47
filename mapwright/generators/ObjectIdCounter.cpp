#include "generators/ObjectIdCounter.h"

#include "platform/Error.h"
#include "platform/WholeNumber.h"

namespace mapwright {

void ObjectIdCounter::set(std::int32_t value) { value_ = value; }

std::int32_t ObjectIdCounter::parseSetId(const std::string& text) {
    const std::int32_t value = platform::parseInt(text);
    // Negative IDs make names such as "hgn_scout-5", which Lua reads as a subtraction.
    if (value < 0 || value > kLastSetId)
        throw platform::Error("'" + text + "' is not a valid object ID: IDs run from 0 to " +
                              std::to_string(kLastSetId));
    return value;
}

void ObjectIdCounter::stepByOne() {
    if (value_ >= kLastId)
        throw platform::Error("The object ID counter is at its end, " + std::to_string(value_) +
                              ": set a lower ID with \"set ID to\" to place more");
    ++value_;
}

void ObjectIdCounter::refreshIdText() { idText_ = std::to_string(value_); }

std::string ObjectIdCounter::placementStep(bool frozen) {
    if (!frozen)
        stepByOne();
    refreshIdText();
    return idText_;
}

} // namespace mapwright
