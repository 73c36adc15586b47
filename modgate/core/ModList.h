#pragma once

#include <cstddef>
#include <optional>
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
    void clear() {
        entries_.clear();
        hostNames_.clear();
    }

    // An archive whose name holds a character with no Windows-1252 form
    // ("日本.big") is listed with "?" in its place, a name no file has and the
    // game cannot be given. Its real name (UTF-8) for such an entry, found
    // in the data folder; nothing for an entry the game can use. An archive
    // whose name holds a line break is one such entry too, not two.
    std::optional<std::string> unusableName(std::size_t index) const;

    // Fills the list from the game's modlist.txt when it exists (start-up).
    bool loadIfExists(const std::string& gameFolder);

    // Empties the list; when the game program is there, runs the listing and
    // fills the list from what it wrote.
    void refresh(const std::string& gameFolder, const BatchRunner& runner);

private:
    void joinBrokenNames(const std::string& gameFolder);

    std::vector<std::string> entries_;
    std::vector<std::optional<std::string>> hostNames_;   // beside entries_
};

} // namespace modgate
