/*
 * Looks a path up across the .big archives of one folder. The first call to find or archives opens
 * them, and passedOver_ is filled then, so passedOver() is empty before it. A Found holds an index
 * and a pointer into archives_, which does not grow afterwards, so it stays usable while this
 * object lives.
 */
#include "archive/GameDataArchives.h"

#include "archive/ArchiveError.h"

#include "platform/HostPath.h"

#include <algorithm>

namespace archive {

void GameDataArchives::open() {
    if (opened_)
        return;
    opened_ = true;
    std::vector<std::string> names = platform::listFolder(folder_, "*.big");
    // Stable, so the others keep the order listFolder gave them.
    std::stable_partition(names.begin(), names.end(),
                          [](const std::string& name) { return platform::equalsIgnoringCase(name, "Homeworld2.big"); });
    for (const std::string& name : names) {
        try {
            archives_.push_back(BigArchive::open(folder_ + name));
        } catch (const ArchiveError& error) {
            passedOver_.push_back(error.what());
        }
    }
}

const std::vector<BigArchive>& GameDataArchives::archives() {
    open();
    return archives_;
}

std::optional<GameDataArchives::Found> GameDataArchives::find(std::string_view path) {
    open();
    for (std::size_t i = 0; i < archives_.size(); ++i)
        if (const ArchiveEntry* entry = archives_[i].find(path))
            return Found{i, entry, archives_[i].name() + ":" + entry->path};
    return std::nullopt;
}

std::string GameDataArchives::read(const Found& found, std::uint32_t maxBytes) const {
    return archives_.at(found.archive).read(*found.entry, maxBytes);
}

} // namespace archive
