#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace modgate {

// Further command-line switches offered for the launch, with a description
// each; param.ini and paraminfo.ini in the working folder, matched by position.
class ExtraParameters {
public:
    static constexpr const char* parameterFile = "param.ini";
    static constexpr const char* infoFile = "paraminfo.ini";

    // Empties both lists and reads whichever of the two files exist.
    void load();

    const std::vector<std::string>& entries() const { return entries_; }
    // The description of entry index, empty when paraminfo.ini has no such line.
    std::string description(std::size_t index) const;

private:
    std::vector<std::string> entries_;
    std::vector<std::string> infos_;
};

} // namespace modgate
