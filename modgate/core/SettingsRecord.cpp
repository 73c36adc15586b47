#include "core/SettingsRecord.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

SettingsRecord::SettingsRecord() : lines_(minimumLines) {}

bool SettingsRecord::loadIfExists() {
    if (!platform::fileExists(fileName))
        return false;
    lines_ = platform::readLines(fileName);
    if (lines_.size() < minimumLines)
        lines_.resize(minimumLines);
    return true;
}

void SettingsRecord::save() const { platform::writeLines(fileName, lines_, platform::FinalBreak::No); }

std::optional<bool> SettingsRecord::box(Line index) const {
    if (line(index) == "1")
        return true;
    if (line(index) == "0")
        return false;
    return std::nullopt;
}

} // namespace modgate
