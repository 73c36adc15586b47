#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace modgate {

// A game found on this host: the folder as the launcher's folder field holds
// it (Windows-1252, ending with a separator) and the Wine prefix it belongs
// to, whose drives make that folder's letter and in which the game runs.
struct FoundGame {
    std::string folder;
    std::filesystem::path prefix;
    bool operator==(const FoundGame&) const = default;
};

// Looks for Homeworld2.exe under bin\release (letter case ignored) where a
// Linux player's game lies: in the drive_c of the Wine prefixes ($WINEPREFIX,
// ~/.wine, Lutris's ~/Games/*, Bottles' ~/.local/share/bottles/bottles/* and
// its Flatpak's ~/.var/app/com.usebottles.bottles/data/bottles/bottles/*,
// Heroic's ~/Games/Heroic/Prefixes/*/pfx, PlayOnLinux's
// ~/.PlayOnLinux/wineprefix/*, Steam's Proton prefixes
// steamapps/compatdata/*/pfx of every library) and in Steam's
// steamapps/common folders, which run in their library's prefix of the game.
class GameFinder {
public:
    // home: the user's home; winePrefix: $WINEPREFIX, when set.
    GameFinder(std::filesystem::path home, std::optional<std::filesystem::path> winePrefix);

    // The finder of this user: $HOME and $WINEPREFIX.
    static GameFinder forUser();

    // Each game once, in the order of the places above.
    std::vector<FoundGame> find() const;

    // The prefixes looked in, those that exist, in that order.
    std::vector<std::filesystem::path> prefixes() const;

private:
    std::filesystem::path home_;
    std::optional<std::filesystem::path> winePrefix_;
};

} // namespace modgate
