#pragma once

#include <string>
#include <string_view>

namespace mapwright {

struct DerivedValues;

// Game folder path + "Data\leveldata\multiplayer\morvanelevels\" + level file
// name + ".level", joined as they are.
std::string exportPath(const DerivedValues& derived);

// Writes the level script memo's lines, each followed by CR LF, to the export
// path, replacing the file. Throws "Cannot create file %s" when it cannot; the
// old file then stays as it was.
void exportLevel(const DerivedValues& derived, std::string_view memoText);

} // namespace mapwright
