/*
 * Replaces the names before notifying, so subscribers read the new list.
 */
#include "session/ListedNames.h"

namespace mapwright {

void ListedNames::show(std::vector<std::string> names) {
    names_.replace(std::move(names));
    reset.notify();
}

} // namespace mapwright
