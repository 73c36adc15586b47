#include "GamePaths.h"

#include "platform/HostPath.h"

namespace modgate {

std::string gameProgramPath(const std::string& gameFolder) { return gameFolder + "bin\\release\\Homeworld2.exe"; }
std::string gameProgramFolder(const std::string& gameFolder) { return gameFolder + "bin\\release\\"; }
std::string dataFolderPath(const std::string& gameFolder) { return gameFolder + "data\\"; }
std::string modListPath(const std::string& gameFolder) { return gameFolder + "data\\modlist.txt"; }
// Forward slashes, as the game's own documentation names the file.
std::string profilePath(const std::string& gameFolder) { return gameFolder + "bin/profiles/profile1/playercfg.lua"; }

bool gameProgramExists(const std::string& gameFolder) { return platform::fileExists(gameProgramPath(gameFolder)); }

} // namespace modgate
