#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform::wincmd {

// A path of a batch (Windows-1252, as the batch holds it) as Windows resolves it: a relative one from
// the current folder, and while the current folder lies in a drive, ".."
// never climbs above that drive's root ("cd .." at C:\ stays at C:\). Drive
// and rooted paths go to platform::hostPath, which keeps ".." inside them too.
std::filesystem::path drivePath(std::string_view path);

} // namespace platform::wincmd
