#pragma once

#include <filesystem>
#include <optional>

namespace modgate {

// Which Wine prefix a game folder on this host belongs to, and which program
// runs a game in it.
class GamePrefix {
public:
    // Homeworld 2 Remastered's app in Steam, whose prefix Proton makes as
    // steamapps/compatdata/244160/pfx.
    static constexpr const char* steamApp = "244160";

    // The prefix whose drive_c holds the folder; for a copy in a Steam
    // library's steamapps/common, that library's prefix of the game (the app
    // its manifest names, else 244160), made or not. Nothing when the folder
    // belongs to no prefix.
    static std::optional<std::filesystem::path> of(const std::filesystem::path& hostFolder);

    // For a Steam prefix (steamapps/compatdata/<app>/pfx): Proton's own wine,
    // the one the prefix's config_info names, else the newest Proton of the
    // Steam libraries under home. Nothing for another prefix or with no Proton.
    static std::optional<std::filesystem::path> protonFor(const std::filesystem::path& prefix,
                                                          const std::filesystem::path& home);
    static bool isSteamPrefix(const std::filesystem::path& prefix);
};

} // namespace modgate
