#include "platform/interpreter/DrivePath.h"

#include "platform/HostPath.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform::wincmd {

fs::path drivePath(std::string_view path) {
    const bool rooted = !path.empty() && (path[0] == '/' || path[0] == '\\');
    const bool onDrive = path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
    std::error_code ec;
    const fs::path current = rooted || onDrive ? fs::path() : fs::current_path(ec);
    // A current folder the batch removed has no name left, yet the system
    // still goes up from it: "..\.." would lead out of any drive. As on
    // Windows, a path relative to it leads nowhere.
    if (ec)
        return {};
    // The current folder as its drive names it ("C:\games\hw2", Windows-1252):
    // the path is then one of that drive, which hostPath maps as it maps any.
    // A folder no drive holds keeps its host name, and the path goes as it is.
    const auto base = current.empty() ? std::nullopt : windowsPath(current);
    if (!base || base->size() < 3 || !std::isalpha(static_cast<unsigned char>((*base)[0])) || (*base)[1] != ':')
        return hostPath(path);
    // The current folder below its drive's root, then the path's parts, with
    // ".." taken out by the text as Windows does, stopping at the root.
    std::vector<std::string> parts;
    std::string part;
    const auto take = [&] {
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (const char c : std::string_view(*base).substr(3)) {
        if (c == '\\')
            take();
        else
            part += c;
    }
    take();
    for (const char c : path) {
        if (c == '\\' || c == '/')
            take();
        else
            part += c;
    }
    take();
    std::string resolved = base->substr(0, 2);
    for (const std::string& name : parts)
        resolved += "\\" + name;
    if (parts.empty() || (!path.empty() && (path.back() == '\\' || path.back() == '/')))
        resolved += "\\";
    return hostPath(resolved);
}

} // namespace platform::wincmd
