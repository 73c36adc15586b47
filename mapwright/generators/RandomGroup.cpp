#include "generators/RandomGroup.h"

#include "platform/Random.h"

namespace mapwright {

std::optional<std::string> RandomGroup::pick(platform::Random& random) {
    if (list_.count() == 0)
        return std::nullopt;
    lastPick_ = random.draw(list_.count());
    return list_.at(lastPick_);
}

} // namespace mapwright
