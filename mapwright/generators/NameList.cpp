#include "generators/NameList.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {

void NameList::select(int index) { selected_ = index >= 0 && index < count() ? index : -1; }

void NameList::replace(std::vector<std::string> entries) {
    entries_ = std::move(entries);
    selected_ = -1;
}

void NameList::append(std::string name) { entries_.push_back(std::move(name)); }

void NameList::removeAt(int index) {
    if (index < 0 || index >= count())
        return;
    entries_.erase(entries_.begin() + index);
    selected_ = -1;
}

void NameList::clear() {
    entries_.clear();
    selected_ = -1;
}

bool NameList::loadIfExists(std::string_view path) {
    if (!platform::fileExists(path))
        return false;
    replace(platform::readLines(path));
    return true;
}

} // namespace mapwright
