#include "shell/ModDetails.h"

#include "core/GamePaths.h"
#include "core/ModArchiveDetails.h"
#include "core/ModList.h"
#include "toolkit/QtText.h"

#include "platform/Error.h"

QString modDetails(const QString& hint, const std::string& gameFolder, const modgate::ModList& list, std::size_t row) {
    if (row >= list.size() || list.unusableName(row))
        return hint;
    try {
        const std::string archive = modgate::dataFolderPath(gameFolder) + list.entries()[row];
        return hint + "\n" + toolkit::toQt(modgate::ModArchiveDetails::describe(archive));
    } catch (const platform::Error&) {
        return hint;
    }
}
