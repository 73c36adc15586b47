#include "LibraryFileName.h"

#include "platform/Error.h"

#include <string_view>

namespace mapwright {

namespace {

// Characters Windows refuses in a file name; the separators among them would
// also lead into another folder.
bool forbidden(unsigned char c) {
    return c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string libraryFileName(const std::string& name, const std::string& extension) {
    for (unsigned char c : name) {
        if (forbidden(c))
            throw platform::Error("'" + name + "' cannot be used as a file name");
    }
    return name + extension;
}

} // namespace mapwright
