#pragma once

#include "levelfile/SandboxRun.h"

#include <string>
#include <utility>
#include <vector>

namespace mapwright {

// A level file read back into what the map generator keeps: document rows,
// options, the header check box, a custom script for whatever no row holds,
// and the objects to mark on the map.
struct OpenedLevel {
    // Level document rows, "key=value", in the file's order.
    std::vector<std::string> rows;
    // Options the level sets, by name.
    std::vector<std::pair<std::string, std::string>> options;
    // The level starts with the header script the scripts folder has.
    bool headerScript = false;
    // The level's code that no row or option holds, one CR LF after each
    // line; empty when everything was mapped. Kept as a ticked custom script.
    std::string customScript;
    std::vector<PlacedObject> objects;
    // What the user should know: what was kept where, what was stood in for.
    std::vector<std::string> notes;
};

} // namespace mapwright
