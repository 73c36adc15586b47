#include "platform/interpreter/DrivePath.h"

#include "platform/CodePage.h"
#include "platform/HostPath.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace platform::wincmd {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDrive(std::string_view text) {
    return text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
}

// The name the last "cd" gave the current folder. The process's own current
// folder is where the links led, so the name is only good while it still
// leads there.
std::string& enteredName() {
    static std::string name;
    return name;
}

// A folder's name joined with a path relative to it, "." and ".." taken out
// by the text as Windows does, stopping at the root ("C:\" or "/").
std::string joined(std::string_view folder, std::string_view path) {
    const bool drive = isDrive(folder);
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
    for (const char c : folder.substr(drive ? 2 : 0)) {
        if (isSeparator(c))
            take();
        else
            part += c;
    }
    take();
    for (const char c : path) {
        if (isSeparator(c))
            take();
        else
            part += c;
    }
    take();
    const char separator = drive ? '\\' : '/';
    std::string text(drive ? folder.substr(0, 2) : std::string_view());
    for (const std::string& name : parts)
        text += separator + name;
    if (parts.empty() || (!path.empty() && isSeparator(path.back())))
        text += separator;
    return text;
}

// The name of a host path, its links left as they are: the drive whose
// place in the prefix's drive table or whose folder holds it, else the host
// path; in Windows-1252.
std::optional<std::string> nameOf(const fs::path& host) {
    std::error_code ec;
    const fs::path devices = fs::absolute(winePrefix() / "dosdevices", ec).lexically_normal();
    for (fs::directory_iterator it(devices, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string drive = it->path().filename().string();
        const fs::path rest = host.lexically_relative(it->path());
        if (!isDrive(drive) || drive.size() != 2 || rest.empty() || *rest.begin() == "..")
            continue;
        std::string text(1, static_cast<char>(std::toupper(static_cast<unsigned char>(drive[0]))));
        text += ":";
        for (const fs::path& name : rest) {
            if (name == "." || name.empty())
                continue;
            const std::string windows = windowsName(name.string());
            if (utf8FromCp1252(windows) != name.string())
                return std::nullopt;
            text += "\\" + windows;
        }
        return text.size() == 2 ? text + "\\" : text;
    }
    return windowsPath(host);
}

} // namespace

std::optional<std::string> currentFolderName() {
    std::error_code ec;
    const fs::path current = fs::current_path(ec);
    if (ec)
        return std::nullopt;
    const std::string& name = enteredName();
    if (!name.empty() && fs::equivalent(hostPath(name), current, ec))
        return name;
    return windowsPath(current);
}

fs::path drivePath(std::string_view path) {
    if (isDrive(path) || (!path.empty() && isSeparator(path[0])))
        return hostPath(path);
    // A current folder the batch removed has no name left, yet the system
    // still goes up from it: "..\.." would lead out of any drive. As on
    // Windows, a path relative to it leads nowhere.
    std::error_code ec;
    if (fs::current_path(ec).empty() || ec)
        return {};
    // A folder with no Windows-1252 name keeps its host name, and the path goes as it is.
    const auto folder = currentFolderName();
    if (!folder)
        return hostPath(path);
    return hostPath(joined(*folder, path));
}

bool enterFolder(std::string_view path) {
    const fs::path host = drivePath(path);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec))
        return false;
    fs::current_path(host, ec);
    if (ec)
        return false;
    enteredName() = nameOf(fs::absolute(host, ec).lexically_normal()).value_or(std::string());
    while (enteredName().size() > 3 && isSeparator(enteredName().back()))
        enteredName().pop_back();
    return true;
}

} // namespace platform::wincmd
