#include "ObjectSetLibrary.h"

#include "LevelDocument.h"
#include "LibraryFileName.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {

std::vector<std::string> ObjectSetLibrary::list() {
    return platform::listFolder(".", "*.obx");
}

void ObjectSetLibrary::save(const std::string& setName, const LevelDocument& document) {
    const std::string path = libraryFileName(setName, ".obx");
    std::size_t size = 0;
    for (const auto& row : document.rows())
        size += row.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    // A row's own line break is written as it stands.
    for (const auto& row : document.rows()) {
        bytes += row;
        bytes += "\r\n";
    }
    platform::writeFile(path, bytes);
}

std::string ObjectSetLibrary::setNameOf(const std::string& item) {
    return item.size() > 4 ? item.substr(0, item.size() - 4) : std::string();
}

std::optional<std::string> ObjectSetLibrary::merge(const std::string& item, LevelDocument& document) {
    if (!platform::fileExists(item))
        return std::nullopt;
    std::string text = platform::readFile(item);
    document.appendLines(platform::splitLines(text));
    return text;
}

bool ObjectSetLibrary::remove(const std::string& item) {
    if (!platform::fileExists(item))
        return false;
    platform::deleteFile(item);
    return true;
}

} // namespace mapwright
