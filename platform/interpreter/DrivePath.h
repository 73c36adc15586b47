#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::wincmd {

// A path of a batch (Windows-1252, as the batch holds it) as Windows resolves it: a relative one from
// the current folder as the batch named it, with "." and ".." taken out by the
// text, so ".." after a "cd" through a link climbs from the link's own place
// and never above the root of the current folder's drive ("cd .." at C:\ stays
// there). Drive and rooted paths go to platform::hostPath, which keeps
// ".." inside them too.
std::filesystem::path drivePath(std::string_view path);

// Makes the folder path names (as drivePath resolves it) the current folder
// and keeps the name the batch gave it; false when there is no such folder.
bool enterFolder(std::string_view path);

// The current folder as the batch named it: a Windows path ("C:\games\hw2")
// when it lies in a drive of the Wine prefix, else the host path, in
// Windows-1252. Nothing when the current folder is gone or its name has no
// Windows-1252 form.
std::optional<std::string> currentFolderName();

} // namespace platform::wincmd
