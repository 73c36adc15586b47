#include "document/Export.h"

#include "document/DerivedValues.h"

#include "platform/TextFile.h"

namespace mapwright {

std::string exportPath(const DerivedValues& derived) {
    return derived.gameFolderPath + "Data\\leveldata\\multiplayer\\morvanelevels\\" + derived.levelFileName +
           ".level";
}

void exportLevel(const DerivedValues& derived, std::string_view memoText) {
    platform::writeLines(exportPath(derived), platform::splitLines(memoText), platform::FinalBreak::Yes);
}

} // namespace mapwright
