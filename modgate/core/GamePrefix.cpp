/*
 * Finds the Wine prefix of a game folder by walking up its path, and the wine to run it with by
 * looking at what lies around a Steam prefix. Nothing is cached: each call reads the disk afresh.
 * The folder scans and file tests take their errors through an error_code, so a folder that cannot
 * be read counts as holding nothing and does not throw.
 */
#include "core/GamePrefix.h"

#include "core/SteamLibraries.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace modgate {
namespace {

// A missing or unreadable path is simply no file here; the form without ec would throw.
bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The app of a steamapps/common folder, by the manifests beside it.
std::string appOf(const fs::path& steamapps, const std::string& installed) {
    std::error_code ec;
    for (fs::directory_iterator it(steamapps, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // A size that cannot be read comes back as the largest number, so that manifest is skipped
        // too. The increment then overwrites ec, so one bad file does not end the scan.
        if (name.rfind("appmanifest_", 0) != 0 || it->path().extension() != ".acf" || !isFile(it->path()) ||
            fs::file_size(it->path(), ec) > 1024 * 1024)
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // "appmanifest_" is 12 characters and ".acf" 4, so "appmanifest_244160.acf" (22) leaves
        // the 6 of "244160".
        if (SteamLibraries::installFolder(text.str()) == installed)
            return name.substr(12, name.size() - 12 - 4);
    }
    return GamePrefix::steamApp;
}

// A Proton folder's wine: files/bin/wine, or dist/bin/wine in older ones.
std::optional<fs::path> wineOf(const fs::path& proton) {
    for (const char* inner : {"files/bin/wine", "dist/bin/wine"})
        if (isFile(proton / inner))
            return proton / inner;
    return std::nullopt;
}

} // namespace

std::optional<fs::path> GamePrefix::of(const fs::path& hostFolder) {
    std::error_code ec;
    // Links are resolved first, so a folder reached through a link is judged by its real place;
    // its last parts need not exist.
    fs::path folder = fs::weakly_canonical(hostFolder, ec);
    if (ec)
        return std::nullopt;
    // From the folder upwards to the root, so the innermost match wins: /w/drive_c/Games/HW gives
    // /w once drive_c is reached.
    for (fs::path at = folder; at.has_relative_path(); at = at.parent_path()) {
        const fs::path parent = at.parent_path();
        if (at.filename() == "drive_c" && fs::is_directory(parent / "dosdevices", ec))
            return parent;
        // Here at is the game's own folder directly below steamapps/common, whose name the
        // manifests are searched for.
        if (at.filename() != "common" && parent.filename() == "common" && parent.parent_path().filename() == "steamapps") {
            const fs::path steamapps = parent.parent_path();
            return steamapps / "compatdata" / appOf(steamapps, at.filename().string()) / "pfx";
        }
    }
    return std::nullopt;
}

bool GamePrefix::isSteamPrefix(const fs::path& prefix) {
    // Only the names in the path are judged, so a prefix not made yet passes as well.
    const fs::path clean = prefix.lexically_normal();
    const fs::path app = clean.parent_path();
    return clean.filename() == "pfx" && app.parent_path().filename() == "compatdata" &&
           app.parent_path().parent_path().filename() == "steamapps";
}

std::optional<fs::path> GamePrefix::protonFor(const fs::path& prefix, const fs::path& home) {
    if (!isSteamPrefix(prefix))
        return std::nullopt;
    const fs::path app = prefix.lexically_normal().parent_path();
    // Proton notes the folders of its own files in the prefix it made.
    if (std::ifstream in(app / "config_info"); in) {
        // A line "/s/Proton/files/share/" is cut to "/s/Proton" and counts only if a wine is still
        // there; otherwise the next lines are tried, then the search below.
        for (std::string line; std::getline(in, line);) {
            const auto files = line.find("/files/");
            if (line.rfind('/', 0) == 0 && files != std::string::npos)
                if (const auto wine = wineOf(fs::path(line.substr(0, files))))
                    return wine;
        }
    }
    std::vector<fs::path> protons;
    // The library that holds the prefix is searched even when it is not among those found under
    // home.
    std::vector<fs::path> places{app.parent_path().parent_path() / "common"};
    for (const fs::path& library : SteamLibraries::find(home))
        places.push_back(library / "steamapps/common");
    for (const char* tools : {".steam/root/compatibilitytools.d", ".local/share/Steam/compatibilitytools.d"})
        places.push_back(home / tools);
    for (const fs::path& place : places) {
        std::error_code ec;
        for (fs::directory_iterator it(place, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            // steamapps/common holds games too, so there the name must begin with "Proton"; a
            // folder in compatibilitytools.d may have any name. Either way it needs a wine inside.
            if ((name.rfind("Proton", 0) == 0 || place.filename() == "compatibilitytools.d") && wineOf(it->path()))
                protons.push_back(it->path());
        }
    }
    if (protons.empty())
        return std::nullopt;
    std::sort(protons.begin(), protons.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename() < b.filename(); });
    return wineOf(protons.back());
}

} // namespace modgate
