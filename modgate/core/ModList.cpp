#include "ModList.h"

#include "BatchRunner.h"
#include "BatchValue.h"
#include "GamePaths.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

std::string ModList::listingBatch(const std::string& gameFolder) {
    return "cd /d " + batchValue(gameFolder + "data") + "\r\n" + "dir *.big /l /o n /b >modlist.txt";
}

bool ModList::loadIfExists(const std::string& gameFolder) {
    const std::string file = modListPath(gameFolder);
    if (!platform::fileExists(file))
        return false;
    entries_ = platform::readLines(file);
    return true;
}

void ModList::refresh(const std::string& gameFolder, const BatchRunner& runner) {
    clear();
    if (!gameProgramExists(gameFolder))
        return;
    requireBatchValue("the game folder", gameFolder);
    runner.writeAndRun(batchFileName, listingBatch(gameFolder), BatchName::Quoted);
    loadIfExists(gameFolder);
}

} // namespace modgate
