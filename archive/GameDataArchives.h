#pragma once

#include "archive/BigArchive.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// The `.big` archives directly inside a game's Data folder, looked through for
// a file the loose Data folder does not hold: Homeworld2.big (the game's own
// data) first, then the others by name, letter case ignored. They are opened
// (their tables read) at the first look, once; one that cannot be read is
// passed over.
class GameDataArchives {
public:
    // `dataFolder` as the program forms paths, ending in a separator.
    explicit GameDataArchives(std::string dataFolder) : folder_(std::move(dataFolder)) {}

    struct Found {
        std::size_t archive = 0;
        const ArchiveEntry* entry = nullptr;
        // "Data\Homeworld2.big:scripts\x.lua", as messages name it.
        std::string shown;
    };
    // The first entry any archive holds at `path` (ArchivePath rules).
    std::optional<Found> find(std::string_view path);
    // Its bytes (BigArchive::read).
    std::string read(const Found& found, std::uint32_t maxBytes) const;

    // The archives looked through, in order, and why any was passed over.
    const std::vector<BigArchive>& archives();
    const std::vector<std::string>& passedOver() const { return passedOver_; }

private:
    void open();

    std::string folder_;
    bool opened_ = false;
    std::vector<BigArchive> archives_;
    std::vector<std::string> passedOver_;
};

} // namespace archive
