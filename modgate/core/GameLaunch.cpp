#include "core/GameLaunch.h"

#include "core/BatchRunner.h"
#include "core/BatchValue.h"
#include "core/GamePaths.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

namespace modgate {

std::string runButtonMod(const std::optional<std::string>& selected, const std::string& lastUsedLabel) {
    return selected ? *selected : lastUsedLabel;
}

std::string launchLine(LaunchTrigger trigger, const std::string& mod, const LaunchOptions& options) {
    std::string line = "start Homeworld2.exe -mod " + batchValue(mod, BatchPlace::ProgramArgument);
    if (options.overrideBigFile) {
        // From the Run button the switch starts the game on its loose data
        // folder alone, without any mod.
        if (trigger == LaunchTrigger::RunButton)
            line = "start Homeworld2.exe -overridebigfile";
        else
            line += " -overridebigfile";
    }
    if (options.noMovies)
        line += " -nomovies";
    if (options.hardwareCursor)
        line += " -hardwarecursor";
    if (!options.width.empty() && !options.height.empty())
        line += " -w " + batchValue(options.width, BatchPlace::ProgramArgument) + " -h " +
                    batchValue(options.height, BatchPlace::ProgramArgument);
    for (const std::string& parameter : options.tickedParameters)
        line += " " + parameter;
    return line;
}

std::string launchBatch(const std::string& gameFolder, const std::string& line) {
    return "cd /d " + batchValue(gameProgramFolder(gameFolder)) + "\r\n" + line;
}

namespace {

// "?" and "*" are never part of a Windows file name: the listing wrote "?"
// for a character the game's code page has no form for, and the game would
// be given a file that does not exist.
void requireModName(const std::string& mod) {
    if (mod.find_first_of("?*") != std::string::npos)
        throw platform::Error("Cannot launch the mod " + mod +
                              ": its name holds a character that has no Windows-1252 form, so the game cannot open "
                              "it. Rename the archive.");
}

// Every value the launch writes, checked before anything is written.
void requireLaunchValues(LaunchTrigger trigger, const std::string& gameFolder, const std::string& mod,
                         const LaunchOptions& options) {
    requireBatchValue("the game folder", gameFolder);
    if (trigger == LaunchTrigger::DoubleClick || !options.overrideBigFile) {
        requireBatchValue("the mod name", mod);
        requireModName(mod);
    }
    if (!options.width.empty() && !options.height.empty()) {
        requireBatchValue("the width", options.width);
        requireBatchValue("the height", options.height);
    }
}

} // namespace

void launchByDoubleClick(const BatchRunner& runner, const std::string& typedFolder, const std::string& mod,
                         const LaunchOptions& options) {
    requireLaunchValues(LaunchTrigger::DoubleClick, typedFolder, mod, options);
    const std::string gameFolder = absoluteGameFolder(typedFolder);
    runner.writeAndRun(launchBatchName, launchBatch(gameFolder, launchLine(LaunchTrigger::DoubleClick, mod, options)),
                       BatchName::Quoted);
}

bool launchByRunButton(const BatchRunner& runner, const std::string& typedFolder, const std::string& mod,
                       const LaunchOptions& options) {
    if (!gameProgramExists(typedFolder))
        return false;
    requireLaunchValues(LaunchTrigger::RunButton, typedFolder, mod, options);
    const std::string gameFolder = absoluteGameFolder(typedFolder);
    runner.write(launchBatchName, launchBatch(gameFolder, launchLine(LaunchTrigger::RunButton, mod, options)));
    if (platform::fileExists(launchBatchName))
        runner.run(launchBatchName, BatchName::Quoted);
    return true;
}

} // namespace modgate
