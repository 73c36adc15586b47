// Mod and game archives: an archive is listed or refused with an ArchiveError,
// never read outside its bytes; every entry it lists reads back at the size
// it claims or is refused.
#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"
#include "archive/BigArchive.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const archive::BigArchive big =
            archive::BigArchive::fromBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.big");
        for (const archive::ArchiveEntry& entry : big.entries()) {
            const archive::ArchiveEntry* found = big.find(entry.path);
            if (found == nullptr || !archive::ArchivePath::same(found->path, entry.path))
                std::abort();
            try {
                // A small limit: a claimed size is refused, not spent, above it.
                if (big.read(entry, 1024 * 1024).size() != entry.fullSize)
                    std::abort();
            } catch (const archive::ArchiveError&) {
            }
        }
    } catch (const archive::ArchiveError&) {
    }
    return 0;
}
