#pragma once

#include <optional>
#include <string>

namespace mapwright {

// The fields of the "Scripts" and "asteroidADD" tabs that build local
// definitions and object templates, with their initial texts. The window reads
// its controls into them, runs a builder step and shows them again.
struct TemplateFields {
    // "Scripts" tab
    std::optional<std::string> scriptTypeSelection;              // selected name of the script type list
    std::string local = "planet_jupiter";                        // "local"
    std::string name = "planet_jupiter";                         // "name"
    std::string className = "Squadron";                          // class box
    std::string others = "rotation={0,0,0,},player=-1,number=1"; // "others"
    std::string scriptSaveAs = "planet_jupiter";                 // beside "save script as"
    bool templateOption = false;                                 // "asteroidADD"

    // "asteroidADD" tab
    std::optional<std::string> templateTypeSelection; // selected name of the template type list
    std::string kind = "Box";
    std::string templateOthers = " 0, 0, 0, 0, 0)";
    std::string templateSaveAs; // "file name"
    std::string objectName;     // "object name", shown only
    std::string templateEditor; // the template being built
};

} // namespace mapwright
