#include "core/FoundGames.h"

#include "core/GamePaths.h"

namespace modgate {

const std::vector<FoundGame>& FoundGames::games() {
    if (!found_)
        found_ = search_ ? search_() : std::vector<FoundGame>();
    return *found_;
}

FoundGames::StartChoice FoundGames::atStart(const std::string& gameFolder, bool firstStart) {
    if (gameProgramExists(gameFolder) || !canSearch())
        return StartChoice::None;
    const std::size_t found = games().size();
    return firstStart && found == 1 ? StartChoice::TakeFirst : StartChoice::Offer;
}

std::optional<FoundGame> FoundGames::onRow(int row) const {
    if (!found_ || row < 0 || static_cast<std::size_t>(row) >= found_->size())
        return std::nullopt;
    return (*found_)[static_cast<std::size_t>(row)];
}

std::string FoundGames::sourceOf(const FoundGame& game) {
    const std::filesystem::path prefix = game.prefix.lexically_normal();
    if (prefix.empty())
        return "Linux folder";
    const std::string name = prefix.filename().string();
    const std::string parent = prefix.parent_path().filename().string();
    const std::string grand = prefix.parent_path().parent_path().filename().string();
    if (name == ".wine")
        return "Wine";
    if (name == "pfx" && grand == "compatdata")
        return "Steam: app " + parent;
    if (name == "pfx" && grand == "Prefixes")
        return "Heroic: " + parent;
    if (parent == "bottles" && grand == "bottles")
        return (prefix.string().find("/com.usebottles.bottles/") != std::string::npos ? "Bottles (Flatpak): "
                                                                                      : "Bottles: ") +
               name;
    if (parent == "wineprefix" && grand == ".PlayOnLinux")
        return "PlayOnLinux: " + name;
    if (parent == "Games")
        return "Lutris: " + name;
    return "Wine prefix " + name;
}

std::string FoundGames::takenNote(const FoundGame& game) {
    return "Homeworld2 found at " + game.folder + " (Wine prefix " + game.prefix.string() +
           "): it is the game folder now.";
}

} // namespace modgate
