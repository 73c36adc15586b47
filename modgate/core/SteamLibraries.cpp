#include "core/SteamLibraries.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace modgate {
namespace {

struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string text;
};

std::vector<Token> tokens(std::string_view in) {
    std::vector<Token> out;
    for (std::size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c == '{' || c == '}') {
            out.push_back({c == '{' ? Token::Open : Token::Close, {}});
            ++i;
        } else if (c == '/' && i + 1 < in.size() && in[i + 1] == '/') {
            while (i < in.size() && in[i] != '\n')
                ++i;
        } else if (c == '"') {
            std::string text;
            for (++i; i < in.size() && in[i] != '"'; ++i) {
                if (in[i] == '\\' && i + 1 < in.size() && (in[i + 1] == '"' || in[i + 1] == '\\'))
                    ++i;
                text += in[i];
            }
            ++i;
            out.push_back({Token::Text, std::move(text)});
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else {
            // An unquoted word, as older files have.
            std::string text;
            while (i < in.size() && in[i] != ' ' && in[i] != '\t' && in[i] != '\r' && in[i] != '\n' && in[i] != '{' &&
                   in[i] != '}' && in[i] != '"')
                text += in[i++];
            out.push_back({Token::Text, std::move(text)});
        }
    }
    return out;
}

// Every value named key, with the names of the sections it lies in.
struct Found {
    std::vector<std::string> sections;
    std::string value;
};

std::vector<Found> valuesNamed(std::string_view text, std::string_view key) {
    std::vector<Found> found;
    std::vector<std::string> sections;
    const std::vector<Token> all = tokens(text);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == Token::Close) {
            if (!sections.empty())
                sections.pop_back();
        } else if (all[i].kind == Token::Text && i + 1 < all.size()) {
            if (all[i + 1].kind == Token::Open) {
                sections.push_back(all[i].text);
                ++i;
            } else if (all[i + 1].kind == Token::Text) {
                std::string name = all[i].text;
                std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                if (name == key)
                    found.push_back({sections, all[i + 1].text});
                ++i;
            }
        }
    }
    return found;
}

} // namespace

std::vector<fs::path> SteamLibraries::libraryFolders(std::string_view vdf) {
    std::vector<fs::path> folders;
    for (const Found& path : valuesNamed(vdf, "path")) {
        // Only a library's own path: libraryfolders > "0" > path.
        if (path.sections.size() == 2 && !path.value.empty())
            folders.emplace_back(path.value);
    }
    return folders;
}

std::optional<std::string> SteamLibraries::installFolder(std::string_view acf) {
    for (const Found& found : valuesNamed(acf, "installdir"))
        if (found.sections.size() == 1 && !found.value.empty())
            return found.value;
    return std::nullopt;
}

std::vector<fs::path> SteamLibraries::find(const fs::path& home) {
    // Where Steam lives: its own folder, the links Debian's package makes, and
    // the Flatpak build.
    const fs::path roots[] = {home / ".local/share/Steam", home / ".steam/steam", home / ".steam/root",
                              home / ".var/app/com.valvesoftware.Steam/.local/share/Steam"};
    std::vector<fs::path> libraries;
    auto add = [&](const fs::path& folder) {
        std::error_code ec;
        const fs::path real = fs::canonical(folder, ec);
        if (ec || !fs::is_directory(real / "steamapps", ec))
            return;
        if (std::find(libraries.begin(), libraries.end(), real) == libraries.end())
            libraries.push_back(real);
    };
    for (const fs::path& root : roots) {
        add(root);
        std::error_code ec;
        const fs::path file = root / "steamapps/libraryfolders.vdf";
        if (!fs::is_regular_file(file, ec))
            continue;
        // Steam's own file on the host, not a path of the game's.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        for (const fs::path& library : libraryFolders(text.str()))
            add(library);
    }
    return libraries;
}

} // namespace modgate
