#pragma once

#include <string>
#include <vector>

namespace mapwright {

// The built-in list of 418 object type names, in the order the type lists show
// them (the script and template type lists, and the local type list, which adds
// one empty entry of its own).
const std::vector<std::string>& builtInObjectTypes();

} // namespace mapwright
