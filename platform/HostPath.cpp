#include "platform/HostPath.h"

#include "platform/CodePage.h"
#include "platform/Error.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace platform {

fs::path winePrefix() {
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix)
        return prefix;
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine";
}

namespace {

std::vector<std::string> splitComponents(std::string_view path) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

bool entryExists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// The one entry of folder whose name equals name (UTF-8) ignoring case, if
// exactly one does. Names compare in their Windows-1252 form, so "CAFÉ" finds "café".
std::optional<std::string> caseInsensitiveMatch(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    std::optional<std::string> found;
    const std::string wanted = lowerCp1252(cp1252FromUtf8(name, '\x81'));
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (lowerCp1252(cp1252FromUtf8(entry, '\x8D')) == wanted) {
            if (found)
                return std::nullopt;
            found = std::move(entry);
        }
    }
    return found;
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

fs::path hostPath(std::string_view windowsText) {
    const std::string utf8 = utf8FromCp1252(windowsText);
    const std::string_view path = utf8;
    fs::path base;
    std::string_view rest = path;
    if (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]))) {
        const char drive = static_cast<char>(std::tolower(static_cast<unsigned char>(path[0])));
        base = winePrefix() / "dosdevices" / (std::string(1, drive) + ":");
        rest = path.substr(2);
    } else if (!path.empty() && (path[0] == '/' || path[0] == '\\')) {
        base = "/";
    } else {
        base = ".";
    }
    // Windows collapses "." and ".." by the text of the path, before any
    // folder is looked at, so "sub\..\x" names x even when sub does not exist.
    std::vector<std::string> named = splitComponents(rest);
    // Windows drops the dots and blanks that end a path: "C:\t\x." is the folder x.
    if (!named.empty() && !rest.empty() && rest.back() != '\\' && rest.back() != '/' && named.back() != "." &&
        named.back() != "..") {
        std::string& last = named.back();
        while (!last.empty() && (last.back() == '.' || last.back() == ' '))
            last.pop_back();
        if (last.empty())
            named.pop_back();
    }
    // Inside a Windows path a name that ends in one dot is the name without
    // it: "C:\games\Homeworld2.\data" is C:\games\Homeworld2\data. A host
    // path keeps its names as they are.
    if (base != "/")
        for (std::string& part : named)
            if (part.size() >= 2 && part.back() == '.' && part[part.size() - 2] != '.')
                part.pop_back();
    std::vector<std::string> parts;
    for (std::string& part : named) {
        if (part == ".")
            continue;
        if (part == ".." && !parts.empty() && parts.back() != "..")
            parts.pop_back();
        else if (part != ".." || base == ".")
            parts.push_back(std::move(part));
    }
    fs::path result = base;
    bool resolving = entryExists(base);
    for (const std::string& part : parts) {
        if (part == "..") {
            result /= part;
            continue;
        }
        if (resolving && !entryExists(result / part)) {
            if (auto match = caseInsensitiveMatch(result, part)) {
                result /= *match;
                continue;
            }
            resolving = false;
        }
        result /= part;
    }
    return result;
}

bool fileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(hostPath(path), ec);
}

bool folderExists(std::string_view path) {
    std::error_code ec;
    return fs::is_directory(hostPath(path), ec);
}

void deleteFile(std::string_view path) {
    std::error_code ec;
    const fs::path host = hostPath(path);
    if (!fs::is_regular_file(fs::symlink_status(host, ec)) || !fs::remove(host, ec) || ec)
        throw Error("Cannot delete file " + std::string(path));
}

bool matchesMask(std::string_view name, std::string_view mask) {
    // Iterative wildcard match with one backtrack point for the last "*".
    std::size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
    auto same = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || (mask[m] != '*' && same(mask[m], name[n])))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*')
        ++m;
    return m == mask.size();
}

std::vector<std::string> listFolder(std::string_view folder, std::string_view mask) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(hostPath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        std::string name = windowsName(it->path().filename().string());
        if (matchesMask(name, mask))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lessIgnoringCase(a, b) || (!lessIgnoringCase(b, a) && a < b);
    });
    return names;
}

std::string windowsName(std::string_view hostName) { return cp1252FromUtf8(hostName); }

std::optional<std::string> windowsPath(const fs::path& host) { return windowsPath(host, winePrefix()); }

std::optional<std::string> windowsPath(const fs::path& host, const fs::path& prefix) {
    auto inside = [](const fs::path& inner, const fs::path& outer) {
        return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
    };
    auto convert = [](const std::string& utf8) -> std::optional<std::string> {
        std::string text = cp1252FromUtf8(utf8, '\x81');
        if (text.find('\x81') != std::string::npos && utf8FromCp1252(text) != utf8)
            return std::nullopt;
        return text;
    };
    // The drive whose folder holds the path most closely names it.
    std::error_code ec;
    std::string drive;
    fs::path driveFolder;
    std::ptrdiff_t bestDepth = -1;
    std::vector<fs::path> devices;
    for (fs::directory_iterator it(prefix / "dosdevices", ec), end; !ec && it != end; it.increment(ec))
        devices.push_back(it->path());
    std::sort(devices.begin(), devices.end());
    for (const fs::path& device : devices) {
        const std::string name = device.filename().string();
        if (name.size() != 2 || name[1] != ':' || !std::isalpha(static_cast<unsigned char>(name[0])))
            continue;
        std::error_code targetError;
        const fs::path target = fs::canonical(device, targetError);
        if (targetError || !inside(host, target))
            continue;
        const auto depth = std::distance(target.begin(), target.end());
        if (depth > bestDepth) {
            drive = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])))) + ":";
            driveFolder = target;
            bestDepth = depth;
        }
    }
    if (drive.empty())
        return convert(host.string());
    std::string text = drive;
    for (const fs::path& part : host.lexically_relative(driveFolder)) {
        if (part == "." || part.empty())
            continue;
        const auto name = convert(part.string());
        if (!name)
            return std::nullopt;
        text += "\\" + *name;
    }
    return text.size() == 2 ? text + "\\" : text;
}

void setCurrentFolder(std::string_view path) {
    std::error_code ec;
    fs::current_path(hostPath(path), ec);
    if (ec)
        throw Error("Cannot open folder " + std::string(path) + ": " + ec.message());
}

} // namespace platform
