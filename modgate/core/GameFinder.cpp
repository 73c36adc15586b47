#include "core/GameFinder.h"

#include "core/GamePrefix.h"
#include "core/SteamLibraries.h"

#include "platform/CodePage.h"
#include "platform/HostPath.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace modgate {
namespace {

// How deep below a program folder a game is looked for
// (drive_c/Program Files/Sierra/Homeworld2 is two below "Program Files"),
// and how many folders one search may open, so a huge drive stays quick.
constexpr int searchDepth = 3;
constexpr std::size_t folderBudget = 20000;

// The app id of each folder of steamapps/common, from the app manifests
// beside it, each read once. Only plain files of a manifest's size are read:
// a pipe of that name would wait for ever.
std::map<std::string, std::string> installedApps(const fs::path& steamapps) {
    constexpr std::uintmax_t largestManifest = 1024 * 1024;
    std::map<std::string, std::string> apps;
    std::error_code ec;
    for (fs::directory_iterator it(steamapps, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code fileError;
        if (name.rfind("appmanifest_", 0) != 0 || it->path().extension() != ".acf" ||
            !fs::is_regular_file(it->path(), fileError) || fs::file_size(it->path(), fileError) > largestManifest)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (const auto folder = SteamLibraries::installFolder(text.str()))
            apps.emplace(*folder, name.substr(12, name.size() - 12 - 4));
    }
    return apps;
}

bool sameIgnoringCase(const std::string& a, const char* b) {
    return platform::lowerCp1252(platform::windowsName(a)) == b;
}

// The one entry of folder named name ignoring case, as Windows would open it.
std::optional<fs::path> entryIgnoringCase(const fs::path& folder, const char* name) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (sameIgnoringCase(it->path().filename().string(), name))
            return it->path();
    return std::nullopt;
}

bool holdsGame(const fs::path& folder) {
    std::error_code ec;
    const auto bin = entryIgnoringCase(folder, "bin");
    const auto release = bin ? entryIgnoringCase(*bin, "release") : std::nullopt;
    const auto program = release ? entryIgnoringCase(*release, "homeworld2.exe") : std::nullopt;
    return program && fs::is_regular_file(*program, ec);
}

// Game folders at most searchDepth below root, breadth first, names sorted.
std::vector<fs::path> gamesBelow(const fs::path& root, std::size_t& budget) {
    std::vector<fs::path> games;
    std::deque<std::pair<fs::path, int>> queue{{root, 0}};
    while (!queue.empty() && budget > 0) {
        auto [folder, depth] = queue.front();
        queue.pop_front();
        --budget;
        if (holdsGame(folder)) {
            games.push_back(folder);
            continue;
        }
        if (depth == searchDepth)
            continue;
        std::vector<fs::path> inner;
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            std::error_code kind;
            // Links are not followed: a prefix links its drives to the whole disk.
            if (name.empty() || name[0] == '.' || it->is_symlink(kind) || !it->is_directory(kind))
                continue;
            inner.push_back(it->path());
        }
        std::sort(inner.begin(), inner.end());
        for (fs::path& next : inner)
            queue.emplace_back(std::move(next), depth + 1);
    }
    return games;
}

std::vector<fs::path> subfolders(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_directory(kind))
            found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool isPrefix(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "drive_c", ec);
}

// The folder as the launcher writes it: through the prefix's drives, else the
// host path; with its closing separator, as the fixed parts are appended.
std::optional<std::string> folderText(const fs::path& game, const fs::path& prefix) {
    std::error_code ec;
    const fs::path real = fs::canonical(game, ec);
    if (ec)
        return std::nullopt;
    std::optional<std::string> text = prefix.empty() ? std::nullopt : platform::windowsPath(real, prefix);
    if (!text) {
        const std::string host = platform::windowsName(real.string());
        if (platform::utf8FromCp1252(host) != real.string())
            return std::nullopt;
        text = host;
    }
    const bool drive = text->size() >= 2 && (*text)[1] == ':';
    if (text->back() != '\\' && text->back() != '/')
        *text += drive ? '\\' : '/';
    return text;
}

} // namespace

GameFinder::GameFinder(fs::path home, std::optional<fs::path> winePrefix)
    : home_(std::move(home)), winePrefix_(std::move(winePrefix)) {}

GameFinder GameFinder::forUser() {
    const char* home = std::getenv("HOME");
    const char* prefix = std::getenv("WINEPREFIX");
    return GameFinder(home ? home : "", prefix && *prefix ? std::optional<fs::path>(prefix) : std::nullopt);
}

std::vector<fs::path> GameFinder::prefixes() const {
    std::vector<fs::path> found;
    auto add = [&](const fs::path& folder) {
        std::error_code ec;
        const fs::path real = fs::canonical(folder, ec);
        if (!ec && isPrefix(real) && std::find(found.begin(), found.end(), real) == found.end())
            found.push_back(real);
    };
    if (winePrefix_)
        add(*winePrefix_);
    if (home_.empty())
        return found;
    add(home_ / ".wine");
    for (const fs::path& game : subfolders(home_ / "Games"))
        add(game);
    for (const char* bottles : {".local/share/bottles/bottles", ".var/app/com.usebottles.bottles/data/bottles/bottles",
                                ".PlayOnLinux/wineprefix"})
        for (const fs::path& bottle : subfolders(home_ / bottles))
            add(bottle);
    for (const fs::path& heroic : subfolders(home_ / "Games/Heroic/Prefixes"))
        add(heroic / "pfx");
    for (const fs::path& library : SteamLibraries::find(home_))
        for (const fs::path& app : subfolders(library / "steamapps/compatdata"))
            add(app / "pfx");
    return found;
}

std::vector<FoundGame> GameFinder::find() const {
    std::vector<FoundGame> games;
    std::vector<fs::path> seen;
    std::size_t budget = folderBudget;
    auto add = [&](const fs::path& game, const fs::path& prefix) {
        std::error_code ec;
        const fs::path real = fs::canonical(game, ec);
        if (ec || std::find(seen.begin(), seen.end(), real) != seen.end())
            return;
        if (const auto text = folderText(real, prefix)) {
            seen.push_back(real);
            games.push_back({*text, prefix});
        }
    };
    for (const fs::path& prefix : prefixes()) {
        // The program folders of drive C:, its own windows folder aside.
        for (const fs::path& top : subfolders(prefix / "drive_c")) {
            if (sameIgnoringCase(top.filename().string(), "windows"))
                continue;
            for (const fs::path& game : gamesBelow(top, budget))
                add(game, prefix);
        }
    }
    if (home_.empty())
        return games;
    // Steam's libraries get their own count: many Proton prefixes must not
    // leave them unsearched.
    std::size_t steamBudget = folderBudget;
    for (const fs::path& library : SteamLibraries::find(home_)) {
        const fs::path steamapps = library / "steamapps";
        const std::map<std::string, std::string> apps = installedApps(steamapps);
        for (const fs::path& installed : subfolders(steamapps / "common")) {
            // Proton runs a Steam game in the prefix of its app, compatdata/<id>/pfx,
            // made at its first start when it is not there yet.
            fs::path prefix = steamapps / "compatdata" / GamePrefix::steamApp / "pfx";
            if (const auto app = apps.find(installed.filename().string()); app != apps.end())
                prefix = steamapps / "compatdata" / app->second / "pfx";
            std::error_code ec;
            if (isPrefix(prefix))
                prefix = fs::canonical(prefix, ec);
            for (const fs::path& game : gamesBelow(installed, steamBudget))
                add(game, prefix);
        }
    }
    return games;
}

} // namespace modgate
