#include "canvas/StarScript.h"

#include "document/LibraryFileName.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {

std::vector<std::string> saveStarScript(const std::string& name, const std::vector<std::string>& lines) {
    platform::writeLines(libraryFileName(name, ".txt"), lines, platform::FinalBreak::Yes);
    return platform::listFolder(".", "*.txt");
}

std::optional<std::vector<std::string>> loadStarTypes(const std::string& fileName) {
    if (!platform::fileExists(fileName))
        return std::nullopt;
    return platform::readLines(fileName);
}

} // namespace mapwright
