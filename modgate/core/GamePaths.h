#pragma once

#include <string>

namespace modgate {

// Every game path is the game folder as typed followed by a fixed part: no
// separator is added and nothing is normalised, so the user's text decides.
inline constexpr const char* defaultGameFolder = "C:\\games\\Homeworld2\\";

std::string gameProgramPath(const std::string& gameFolder);
std::string gameProgramFolder(const std::string& gameFolder);
std::string dataFolderPath(const std::string& gameFolder);
std::string modListPath(const std::string& gameFolder);
std::string profilePath(const std::string& gameFolder);

bool gameProgramExists(const std::string& gameFolder);

// The game folder as one absolute path, the form every check and batch uses:
// a relative folder ("..\..\") is taken from the launcher's working folder,
// a folder from the root ("\games\") from its drive, and "." and ".." are
// taken out by their text as Windows does. A batch changes its folder before
// it names the game's folders again, so a relative folder there would be
// read from another place. Only whole names are touched: a folder typed
// without its final backslash still has the fixed parts appended to its last
// name. Throws platform::Error when the working folder has no name a batch
// can carry (a character with no Windows-1252 form).
std::string absoluteGameFolder(const std::string& gameFolder);

} // namespace modgate
