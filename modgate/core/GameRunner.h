#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace modgate {

// The Wine prefix the batches and the game run in, and the wine that runs
// the game: a WINEPREFIX the launcher was started with wins over the prefix
// remembered with the game folder (wineprefix.txt); choosing a folder makes
// its prefix the launcher's, or goes back to the start's when it has none. A
// Steam prefix runs with Proton's own wine when one is found: its folder
// comes first on PATH, where the interpreter's "start" looks for wine.
class GameRunner {
public:
    enum class Source { Default, Environment, Remembered, Chosen };

    // Takes WINEPREFIX and PATH as they are now, as the launcher's own.
    explicit GameRunner(std::filesystem::path home);

    // At start-up: the remembered prefix, unless WINEPREFIX names one.
    void start();
    // A folder was chosen that belongs to prefix (nothing: to none). Throws
    // platform::Error when wineprefix.txt cannot be written or removed.
    void choose(const std::optional<std::filesystem::path>& prefix);

    std::filesystem::path prefix() const;
    Source source() const { return source_; }
    const std::optional<std::filesystem::path>& proton() const { return proton_; }
    // "Wine prefix /p (chosen with the game folder), run with Proton's wine /w":
    // for the folder's tooltip and the log.
    std::string description() const;

private:
    void apply(const std::optional<std::filesystem::path>& prefix, Source source);

    std::filesystem::path home_;
    std::optional<std::string> startPrefix_;
    std::optional<std::string> startPath_;
    std::optional<std::filesystem::path> prefix_;
    Source source_ = Source::Default;
    std::optional<std::filesystem::path> proton_;
};

} // namespace modgate
