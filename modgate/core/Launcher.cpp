/*
 * Takes over the batch runner and judges a folder by one test: whether the game program exists
 * there.
 */
#include "core/Launcher.h"

#include "core/GamePaths.h"

namespace modgate {

Launcher::Launcher(BatchRunner runner) : runner_(std::move(runner)) {}

FolderStatus Launcher::folderStatus(const std::string& gameFolder) {
    return gameProgramExists(gameFolder) ? FolderStatus::Success : FolderStatus::Failed;
}

} // namespace modgate
