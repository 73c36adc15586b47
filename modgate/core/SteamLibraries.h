#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modgate {

// Steam's own files, in its text form of nested keys and values:
//   "libraryfolders" { "0" { "path" "/home/me/.local/share/Steam" ... } }
// Quoted texts take \" and \\ as one character each; "//" begins a remark.
class SteamLibraries {
public:
    // The library folders steamapps/libraryfolders.vdf lists, in its order.
    static std::vector<std::filesystem::path> libraryFolders(std::string_view vdf);

    // The "installdir" of an appmanifest_<id>.acf, the folder under
    // steamapps/common the game lies in.
    static std::optional<std::string> installFolder(std::string_view acf);

    // Every library of the Steam installations under home: each Steam root
    // itself and the libraries its libraryfolders.vdf lists, once each.
    static std::vector<std::filesystem::path> find(const std::filesystem::path& home);
};

} // namespace modgate
