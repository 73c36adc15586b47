#include "Launcher.h"

#include "GamePaths.h"

namespace modgate {

Launcher::Launcher(BatchRunner runner) : runner_(std::move(runner)) {}

Launcher::FolderResult Launcher::checkFolder(const std::string& gameFolder) {
    FolderResult result;
    result.status = gameProgramExists(gameFolder) ? FolderStatus::Success : FolderStatus::Failed;
    modList_.clear();
    result.profileLoaded = profile_.loadIfExists(gameFolder);
    return result;
}

Launcher::FolderResult Launcher::changeFolder(const std::string& gameFolder) {
    settings_.setLine(SettingsRecord::GameFolder, gameFolder);
    return checkFolder(gameFolder);
}

} // namespace modgate
