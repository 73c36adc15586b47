#include "core/ExtraParameters.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

void ExtraParameters::load() {
    entries_.clear();
    infos_.clear();
    if (platform::fileExists(parameterFile))
        entries_ = platform::readLines(parameterFile);
    if (platform::fileExists(infoFile))
        infos_ = platform::readLines(infoFile);
}

std::string ExtraParameters::description(std::size_t index) const {
    return index < infos_.size() ? infos_[index] : std::string();
}

} // namespace modgate
