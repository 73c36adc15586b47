#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace modgate {

class BatchRunner;

// The mods the game can start with: the .big archives of the game's data
// folder, as the command interpreter lists them into data\modlist.txt.
class ModList {
public:
    static constexpr const char* batchFileName = "modlist.bat";

    // The listing batch for a game folder: change into its data folder, list
    // the archives bare, lower case, sorted by name.
    static std::string listingBatch(const std::string& gameFolder);

    const std::vector<std::string>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }
    void clear() { entries_.clear(); }

    // Fills the list from the game's modlist.txt when it exists (start-up).
    bool loadIfExists(const std::string& gameFolder);

    // Empties the list; when the game program is there, runs the listing and
    // fills the list from what it wrote.
    void refresh(const std::string& gameFolder, const BatchRunner& runner);

private:
    std::vector<std::string> entries_;
};

} // namespace modgate
