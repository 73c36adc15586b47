#include "document/StartUp.h"

#include "document/DerivedValues.h"
#include "document/Log.h"
#include "document/OptionStore.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {
namespace {

void deriveLevelSize(const OptionStore& options, DerivedValues& derived,
                     const LevelSizeChanged& levelSizeChanged) {
    derived.deriveLevelSize(options);
    if (levelSizeChanged)
        levelSizeChanged(derived.levelSizeNumber);
}

void deriveNames(const OptionStore& options, DerivedValues& derived, Log& log) {
    derived.levelFileName = options.lookup("FileName");
    log.add(derived.levelFileName);
    derived.gameFolderPath = options.lookup("Hw2 Morvane Dir.");
    log.add(derived.gameFolderPath);
}

} // namespace

void startUp(OptionStore& options, DerivedValues& derived, Log& log, StartUpLists& lists,
             const LevelSizeChanged& levelSizeChanged) {
    platform::setCurrentFolder("scripts");
    lists.scripts = platform::listFolder(".", "*.txt");
    lists.objectSets = platform::listFolder(".", "*.obx");
    if (platform::fileExists(OptionStore::kFileName))
        options.load(OptionStore::kFileName);
    if (platform::fileExists(kTemplateList)) {
        log.add("soubor objects nalezena");
        lists.templates = platform::readLines(kTemplateList);
    }
    if (platform::fileExists(kStarList))
        lists.stars = platform::readLines(kStarList);
    deriveLevelSize(options, derived, levelSizeChanged);
    log.add(std::to_string(derived.levelSizeNumber));
    deriveNames(options, derived, log);
}

void applyOptions(const OptionStore& options, DerivedValues& derived, Log& log,
                  const LevelSizeChanged& levelSizeChanged) {
    deriveValues(options, derived, log, levelSizeChanged);
    options.save(OptionStore::kFileName);
}

void deriveValues(const OptionStore& options, DerivedValues& derived, Log& log,
                  const LevelSizeChanged& levelSizeChanged) {
    deriveLevelSize(options, derived, levelSizeChanged);
    deriveNames(options, derived, log);
}

} // namespace mapwright
