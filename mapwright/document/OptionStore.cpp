#include "document/OptionStore.h"

#include "platform/TextFile.h"

namespace mapwright {

std::vector<std::string> OptionStore::defaultRows() {
    return {
        "Hw2 Morvane Dir.=D:\\homeworld2\\",
        "FileName=TempMap",
        "Description=Kx9generator",
        "Players=2",
        "Background=m04",
        "Music=",
        "Level Size=50000",
        "FogSetActive=0",
        "GlareIntensity=0",
        "LevelShadowColour=0, 0, 0, 1",
        "CameraDistances=61000, 120000",
    };
}

OptionStore::OptionStore() : NameValueList(defaultRows()) {}

std::string OptionStore::lookup(std::string_view name) const {
    const auto value = NameValueList::lookup(name);
    return std::string(value ? *value : kMissing);
}

void OptionStore::load(std::string_view path) {
    assign(platform::readLines(path));
}

void OptionStore::save(std::string_view path) const {
    platform::writeLines(path, rows(), platform::FinalBreak::Yes);
}

} // namespace mapwright
