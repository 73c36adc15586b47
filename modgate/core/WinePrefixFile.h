#pragma once

#include <filesystem>
#include <optional>

namespace modgate {

// The Wine prefix of the chosen game folder, kept beside settings.ini in a
// file of its own (settings.ini keeps its eight lines): one line, the
// prefix's host path as the host names it.
class WinePrefixFile {
public:
    static constexpr const char* fileName = "wineprefix.txt";

    // The prefix kept in the working folder, when there is one.
    static std::optional<std::filesystem::path> load();
    // Throws platform::Error when the file cannot be written.
    static void save(const std::filesystem::path& prefix);
    // The game folder chosen belongs to no prefix. Throws platform::Error when
    // the file is there and cannot be removed.
    static void remove();
};

} // namespace modgate
