#pragma once

#include <cstdint>
#include <string>

namespace archive {

// How an entry's bytes are kept: as they are, or one zlib stream (the game
// writes large files with one flag and small ones with the other).
enum class Compression : std::uint32_t { Stored = 0x00, ZlibLarge = 0x10, ZlibSmall = 0x20 };

// "stored" or "zlib", as listings show it.
const char* compressionName(Compression compression);

// One file an archive holds.
struct ArchiveEntry {
    // Its folder and name below the archive's root, joined with '\' as the game writes them.
    std::string path;
    Compression compression = Compression::Stored;
    // Where its bytes start in the archive file, and how many the archive keeps.
    std::uint64_t dataOffset = 0;
    std::uint32_t storedSize = 0;
    // The size of the file itself, once inflated.
    std::uint32_t fullSize = 0;
};

} // namespace archive
