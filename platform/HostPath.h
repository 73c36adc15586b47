#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The programs form Windows paths by joining texts ("D:\homeworld2\" +
// "Data\leveldata\..."), in Windows-1252 like every text they keep. hostPath
// is the one rule that maps such a path onto this host at the moment of
// access, for both programs and the command interpreter alike:
// - the Windows-1252 bytes become the UTF-8 names of the host ("caf\xE9" is
//   the folder "café");
// - a backslash separates folders, like a slash;
// - a leading drive "X:" is the Wine prefix's drive "$WINEPREFIX/dosdevices/x:"
//   (prefix ~/.wine by default); a drive without a mapping does not exist;
// - a POSIX absolute path stays as it is, a relative one is taken from the
//   current folder;
// - a component that does not exist with its exact case resolves to the one
//   entry of its folder that matches it ignoring case (accented letters
//   included), if there is exactly one.
std::filesystem::path hostPath(std::string_view path);

// The other way: an absolute host path as a Windows path in Windows-1252
// ("C:\games\hw2") when it lies under a drive of the Wine prefix (the drive
// naming it most closely), else the host path itself. Either form leads back
// to the same folder through hostPath. A name with no Windows-1252 form
// cannot be written so: nothing is returned then.
std::optional<std::string> windowsPath(const std::filesystem::path& host);
// The same through the drives of the given prefix.
std::optional<std::string> windowsPath(const std::filesystem::path& host, const std::filesystem::path& prefix);

// The name of a host entry ("café.big", UTF-8) as the programs keep it
// (Windows-1252), "?" for a character with no Windows-1252 form.
std::string windowsName(std::string_view hostName);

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
