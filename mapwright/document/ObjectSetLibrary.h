#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mapwright {

class LevelDocument;

// Saved level documents (".obx") in the scripts folder, the current folder.
// A set holds one line per row, each followed by CR LF; a row whose value
// holds a line break spans two lines, and every line merges back as one row.
class ObjectSetLibrary {
public:
    static std::vector<std::string> list();

    // Writes every row to the set name followed by ".obx", replacing the file.
    // An empty name writes ".obx"; a name no file can hold, or that leads out
    // of the folder, is refused.
    static void save(const std::string& setName, const LevelDocument& document);

    // The set name a clicked item stands for: the item less ".obx".
    static std::string setNameOf(const std::string& item);

    // Appends each line of the set as a row at the end of the document and
    // returns the file's text; nothing (and no text) when it has vanished.
    static std::optional<std::string> merge(const std::string& item, LevelDocument& document);

    // Deletes the set; false (nothing done) when it has vanished.
    static bool remove(const std::string& item);
};

} // namespace mapwright
