/*
 * Looks only for the name of a display or platform and does not try to connect to it.
 */
#include "toolkit/DisplayCheck.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace toolkit {
namespace {

bool set(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value && *value;
}

} // namespace

bool displayNamed(int argc, char** argv, std::string_view program, std::string_view what) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return true;
    if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY"))
        return true;
    std::cerr << program << ": no display to show " << what
              << " on (neither DISPLAY nor WAYLAND_DISPLAY is set); start it on a desktop.\n";
    return false;
}

} // namespace toolkit
