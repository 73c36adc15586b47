#pragma once

#include <string>
#include <vector>

namespace mapwright {

// Where a level is read from: a loose `.level` file, or a `.level` entry of a
// `.big` archive (a mod's or the game's).
struct LevelSource {
    // The level file, or the archive holding it, as the program forms paths.
    std::string file;
    // The entry's path inside the archive; empty for a loose file.
    std::string entry;
    // How messages name `file` when not as it stands (a relative path the
    // user gave, read by its full path).
    std::string fileShown;

    bool inArchive() const { return !entry.empty(); }
    // How messages name the level: the file, or "ARCHIVE:ENTRY".
    std::string shown() const;
    // The level's bytes, when they are a level's size at most
    // (LevelReader::kMaxBytes). Throws LevelReadError for a file too large
    // and platform::Error (archive::ArchiveError) for an archive that cannot
    // be read or holds no such entry.
    std::string readText() const;

    // The paths of the `.level` entries an archive holds, in its order.
    static std::vector<std::string> levelEntries(const std::string& archive);
};

} // namespace mapwright
