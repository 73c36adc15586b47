#pragma once

#include <string>
#include <vector>

namespace mapwright {

class Log;

// The custom Lua scripts ("*.txt") of the scripts folder, the current folder.
// Names come from a listing of that folder.
class ScriptLibrary {
public:
    explicit ScriptLibrary(Log& log) : log_(log) {}

    static std::vector<std::string> list();

    // The editor's new text for a clicked script: the log gets the name; a
    // script that has vanished leaves the editor empty.
    std::string show(const std::string& name);

    // Writes the editor's lines, each followed by CR LF, over the named script.
    static void save(const std::string& name, const std::string& editorText);

    // "save script as": the typed name followed by ".txt"; a name that no file
    // can hold, or that leads out of the folder, is refused.
    static void saveAs(const std::string& typedName, const std::string& text);

    // Deletes the named script; false (nothing done) when it has vanished.
    static bool remove(const std::string& name);

private:
    Log& log_;
};

} // namespace mapwright
