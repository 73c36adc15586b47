#include "core/GamePaths.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace modgate {

std::string gameProgramPath(const std::string& gameFolder) { return gameFolder + "bin\\release\\Homeworld2.exe"; }
std::string gameProgramFolder(const std::string& gameFolder) { return gameFolder + "bin\\release\\"; }
std::string dataFolderPath(const std::string& gameFolder) { return gameFolder + "data\\"; }
std::string modListPath(const std::string& gameFolder) { return gameFolder + "data\\modlist.txt"; }
// Forward slashes, as the game's own documentation names the file.
std::string profilePath(const std::string& gameFolder) { return gameFolder + "bin/profiles/profile1/playercfg.lua"; }

bool gameProgramExists(const std::string& gameFolder) { return platform::fileExists(gameProgramPath(gameFolder)); }

namespace {

bool separator(char c) { return c == '\\' || c == '/'; }

std::string workingFolder() {
    std::error_code ec;
    const auto current = std::filesystem::current_path(ec);
    const auto text = ec ? std::nullopt : platform::windowsPath(current);
    if (!text)
        throw platform::Error("Cannot use a relative game folder: the launcher's own folder has no name a batch "
                              "file can hold.");
    return *text;
}

} // namespace

std::string absoluteGameFolder(const std::string& gameFolder) {
    const bool drive = gameFolder.size() >= 2 && gameFolder[1] == ':' &&
                       std::isalpha(static_cast<unsigned char>(gameFolder[0]));
    // A network path names its own server; it is left as typed.
    if (gameFolder.size() >= 2 && separator(gameFolder[0]) && separator(gameFolder[1]))
        return gameFolder;
    std::string root;   // "C:\" or "/"
    std::string rest;   // below the root
    char join = '\\';
    if (drive) {
        root = gameFolder.substr(0, 2) + "\\";
        rest = gameFolder.substr(2);
    } else if (!gameFolder.empty() && gameFolder[0] == '/') {
        root = "/";
        rest = gameFolder.substr(1);
        join = '/';
    } else {
        const std::string base = workingFolder();
        const bool baseDrive = base.size() >= 2 && base[1] == ':';
        join = baseDrive ? '\\' : '/';
        root = baseDrive ? base.substr(0, 2) + "\\" : "/";
        const std::string below = base.substr(baseDrive ? 2 : 0);
        // "\games\" starts at the root of the working folder's drive.
        rest = !gameFolder.empty() && gameFolder[0] == '\\' ? gameFolder : below + join + gameFolder;
    }
    // Whole names only: the text after the last separator is the start of a
    // name the fixed parts complete.
    std::vector<std::string> names;
    std::string name;
    for (char c : rest) {
        if (!separator(c)) {
            name += c;
            continue;
        }
        if (name == "..") {
            if (!names.empty())
                names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        name.clear();
    }
    std::string folder = root;
    for (const std::string& part : names)
        folder += part + join;
    return folder + name;
}

} // namespace modgate
