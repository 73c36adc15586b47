#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

class LevelDocument;

// Saved level documents (".obx") in the scripts folder, the current folder.
// A set holds one line per row, each followed by CR LF. A row written over
// several lines (a ring whose resource text has two lines) is saved on one
// line; one whose string spans lines cannot be, and merges back whole because
// the lines inside its string continue it.
class ObjectSetLibrary {
public:
    static std::vector<std::string> list();

    // Writes every row to the set name followed by ".obx", replacing the file.
    // An empty name writes ".obx"; a name no file can hold, or that leads out
    // of the folder, is refused. Returns the indexes of the rows written over
    // several lines, since a string in them spans lines.
    static std::vector<std::size_t> save(const std::string& setName, const LevelDocument& document);

    // The text of a set holding these rows, and in `spanning` the indexes of
    // the rows it writes over several lines.
    static std::string setText(const std::vector<std::string>& rows, std::vector<std::size_t>& spanning);

    // The rows of a set's text: one per line, except that a line ending inside
    // a string goes on in the next.
    static std::vector<std::string> rowsOf(std::string_view text);

    // The set name a clicked item stands for: the item less ".obx".
    static std::string setNameOf(const std::string& item);

    // Appends each line of the set as a row at the end of the document and
    // returns the file's text; nothing (and no text) when it has vanished.
    static std::optional<std::string> merge(const std::string& item, LevelDocument& document);

    // Deletes the set; false (nothing done) when it has vanished.
    static bool remove(const std::string& item);
};

} // namespace mapwright
