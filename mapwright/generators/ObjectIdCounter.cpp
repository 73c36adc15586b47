#include "ObjectIdCounter.h"

namespace mapwright {

void ObjectIdCounter::set(std::int32_t value) { value_ = value; }

void ObjectIdCounter::stepByOne() {
    value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(value_) + 1u);
}

void ObjectIdCounter::refreshIdText() { idText_ = std::to_string(value_); }

std::string ObjectIdCounter::placementStep(bool frozen) {
    if (!frozen)
        stepByOne();
    refreshIdText();
    return idText_;
}

} // namespace mapwright
