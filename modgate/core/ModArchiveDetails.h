#pragma once

#include <string>

namespace modgate {

// What a mod archive holds, told in one text for the mod list: the number of
// files, the total of their sizes and the levels by name in the archive's
// order ("12 files, 1.4 MB in all; levels: Twin Ring, Duel"), or that it is
// not a valid .big archive and why. Only the archive's tables are read.
class ModArchiveDetails {
public:
    // Levels named before the rest are only counted.
    static constexpr std::size_t kLevelsNamed = 20;

    // `archive` as the launcher forms paths (the data folder and the entry).
    static std::string describe(const std::string& archive);
    // "512 bytes", "14.2 KB", "1.4 MB", "2.1 GB".
    static std::string size(unsigned long long bytes);
};

} // namespace modgate
