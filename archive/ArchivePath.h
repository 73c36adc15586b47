#pragma once

#include <string>
#include <string_view>

namespace archive {

// Paths inside an archive as the game compares them: letter case ignored,
// '\' and '/' alike, leading separators dropped.
class ArchivePath {
public:
    // The form two paths the game takes for one have in common.
    static std::string key(std::string_view path);
    static bool same(std::string_view a, std::string_view b);
    // The same as key(path) == key, without making the path's key.
    static bool hasKey(std::string_view path, std::string_view key);
    // True when `path` names a file ending in `extension` (".level"), case ignored.
    static bool hasExtension(std::string_view path, std::string_view extension);
    // The last part of a path, after its final separator.
    static std::string_view fileName(std::string_view path);
};

} // namespace archive
