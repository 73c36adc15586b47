#pragma once

#include "generators/NameList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
class Random;
}

namespace mapwright {

// Type names from which the local template's current type is drawn many times
// a second while "randomize selection" is ticked.
class RandomGroup {
public:
    NameList& list() { return list_; }
    const NameList& list() const { return list_; }

    bool randomizing() const { return randomizing_; }
    void setRandomizing(bool ticked) { randomizing_ = ticked; }

    std::int32_t lastPick() const { return lastPick_; }

    // Draws an entry uniformly; nothing when the group is empty.
    std::optional<std::string> pick(platform::Random& random);

    // "g" + index: the suffix that tells the definitions of one group apart.
    static std::string suffix(std::int32_t index) { return "g" + std::to_string(index); }

private:
    NameList list_;
    bool randomizing_ = false;
    std::int32_t lastPick_ = 0;
};

} // namespace mapwright
