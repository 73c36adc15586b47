#pragma once

#include "platform/Jpeg.h"

#include <optional>
#include <string>
#include <vector>

namespace mapwright {

class Log;

// What selecting a template changes: its text (the tail of every asteroidAdd
// statement the tool places) and the preview picture.
struct TemplateSelection {
    std::string templateText;
    platform::RgbImage preview;
};

// The object templates of the template folder "asteroidADD" inside the scripts
// folder (the current folder): template files, their JPEG previews and the
// template list file, which the program writes itself after every save and
// delete instead of running a batch file.
class TemplateLibrary {
public:
    static constexpr const char* kFolder = "..\\scripts\\asteroidADD\\";
    static constexpr const char* kSaveFolder = "asteroidADD\\";
    static constexpr const char* kListFile = "asteroidADD\\asteroidADD.txt";

    explicit TemplateLibrary(Log& log) : log_(log) {}

    // Writes the editor's lines, each followed by CR LF, to the typed file
    // name followed by ".ini" in the template folder, then the list file. A
    // name no file can hold, or that leads out of the folder, is refused.
    static void save(const std::string& typedName, const std::string& editorText);

    // Rewrites the list file: the folder's ".ini" files (case ignored), sorted
    // by name ignoring case, one per line, each followed by CR LF.
    static void writeList();

    // The lines of the list file, with a log line; nothing when it is missing.
    std::optional<std::vector<std::string>> refresh();

    // Select template: the text is replaced when the item's file exists (its
    // lines, each followed by CR LF), then the preview is decoded (the item's
    // own picture, else "empty.jpg") and the item and its base name are logged.
    // A picture that cannot be shown throws after the text was replaced, and
    // the preview and the log stay as they were.
    void select(const std::string& item, TemplateSelection& selection);

    // Deletes the item's template file and rewrites the list; false (nothing
    // done) when the file has vanished. The preview picture stays. An item that
    // names a file outside the folder is refused.
    static bool remove(const std::string& item);

private:
    Log& log_;
};

} // namespace mapwright
