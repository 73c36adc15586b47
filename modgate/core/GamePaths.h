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

} // namespace modgate
