#include "core/WinePrefixFile.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

std::optional<std::filesystem::path> WinePrefixFile::load() {
    if (!platform::fileExists(fileName))
        return std::nullopt;
    const auto lines = platform::readLines(fileName);
    if (lines.empty() || lines[0].empty())
        return std::nullopt;
    return std::filesystem::path(lines[0]);
}

void WinePrefixFile::save(const std::filesystem::path& prefix) {
    platform::writeLines(fileName, {prefix.string()}, platform::FinalBreak::Yes);
}

void WinePrefixFile::remove() {
    if (platform::fileExists(fileName))
        platform::deleteFile(fileName);
}

} // namespace modgate
