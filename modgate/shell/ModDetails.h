#pragma once

#include <QString>

#include <cstddef>
#include <string>

namespace modgate {
class ModList;
}

// The tooltip of a mod list entry: the list's hint, then what the entry's
// archive holds (ModArchiveDetails). An entry whose name the game cannot be
// given, or a game folder no path can be made of, has the hint alone.
QString modDetails(const QString& hint, const std::string& gameFolder, const modgate::ModList& list, std::size_t row);
