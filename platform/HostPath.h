#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The programs form Windows paths by joining texts ("D:\homeworld2\" +
// "Data\leveldata\..."). hostPath maps such a path onto this host at the moment
// of access:
// - a backslash separates folders, like a slash;
// - a leading drive "X:" is the Wine prefix's drive "$WINEPREFIX/dosdevices/x:"
//   (prefix ~/.wine by default); a drive without a mapping does not exist;
// - a POSIX absolute path stays as it is, a relative one is taken from the
//   current folder;
// - a component that does not exist with its exact case resolves to the one
//   entry of its folder that matches it ignoring case, if there is exactly one.
std::filesystem::path hostPath(std::string_view path);

// The Wine prefix whose "dosdevices" map the drive letters.
std::filesystem::path winePrefix();

bool fileExists(std::string_view path);
bool folderExists(std::string_view path);

// Removes a file; throws Error "Cannot delete file %s" when it cannot.
void deleteFile(std::string_view path);

// Names (without folder) of the files in folder matching mask ("*.txt"; "*"
// and "?" wildcards, case ignored), sorted by name ignoring case. A folder that
// cannot be read gives an empty list.
std::vector<std::string> listFolder(std::string_view folder, std::string_view mask);

// True when name matches a file mask the way the Windows file functions do:
// case ignored, "*" any run of characters, "?" one character.
bool matchesMask(std::string_view name, std::string_view mask);

// Case-insensitive (ASCII) comparison used wherever names are looked up or sorted.
bool equalsIgnoringCase(std::string_view a, std::string_view b);
bool lessIgnoringCase(std::string_view a, std::string_view b);

// Makes path the process's current folder; throws Error when it cannot.
void setCurrentFolder(std::string_view path);

} // namespace platform
