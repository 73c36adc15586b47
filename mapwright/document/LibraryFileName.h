#pragma once

#include <string>

namespace mapwright {

// The file name for a name the map maker typed for an object set, template or
// star script: the name followed by its extension. A name that is empty gives
// the bare extension (".obx"). A name no Windows file name can hold, or one
// that would lead out of the library's folder ("..\x", "a/b", "C:x"), throws
// platform::Error naming it, so nothing is ever written elsewhere. So does a
// name Windows keeps for a device ("CON", "com1.txt"), one of blanks alone,
// and a file name ending in a dot or blank, which Windows would shorten, and
// one longer than a file name can be.
std::string libraryFileName(const std::string& name, const std::string& extension);

} // namespace mapwright
