#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mapwright {

// The star script saved as a custom script: the lines go to `name` + ".txt"
// in the scripts folder (the current folder), each followed by a line break,
// replacing an older file. Returns the custom scripts listed anew. A name that
// no file can hold or that leads out of the folder, and a file that cannot be
// written, throw platform::Error with nothing written.
std::vector<std::string> saveStarScript(const std::string& name, const std::vector<std::string>& lines);

// The star types of a type list file in the scripts folder; nothing when the
// file is missing, so the list stays as it is.
std::optional<std::vector<std::string>> loadStarTypes(const std::string& fileName);

} // namespace mapwright
