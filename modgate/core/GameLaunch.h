#pragma once

#include <optional>
#include <string>
#include <vector>

namespace modgate {

class BatchRunner;

enum class LaunchTrigger { DoubleClick, RunButton };

// What the window holds at the moment of a launch.
struct LaunchOptions {
    bool overrideBigFile = false;
    bool noMovies = true;
    bool hardwareCursor = true;
    std::string width;
    std::string height;
    std::vector<std::string> tickedParameters;   // in list order, written as they stand
};

inline constexpr const char* launchBatchName = "hw2.bat";

// The Run button starts the selected entry when there is one, else the label's mod.
std::string runButtonMod(const std::optional<std::string>& selected, const std::string& lastUsedLabel);

// The line that starts the game: mod part, switches, resolution, extra parameters.
std::string launchLine(LaunchTrigger trigger, const std::string& mod, const LaunchOptions& options);

// hw2.bat: change into the game's bin\release\ folder, then the launch line.
std::string launchBatch(const std::string& gameFolder, const std::string& line);

// Writes and runs hw2.bat for the double-clicked mod. The window minimises after.
void launchByDoubleClick(const BatchRunner& runner, const std::string& gameFolder, const std::string& mod,
                         const LaunchOptions& options);

// The Run button: nothing at all (false) when the game program is missing;
// otherwise writes and runs hw2.bat (true, the window minimises).
bool launchByRunButton(const BatchRunner& runner, const std::string& gameFolder, const std::string& mod,
                       const LaunchOptions& options);

} // namespace modgate
