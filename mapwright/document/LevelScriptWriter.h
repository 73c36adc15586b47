#pragma once

#include "ScriptOrigin.h"

#include <string>
#include <string_view>
#include <vector>

namespace mapwright {

class OptionStore;
struct DerivedValues;
class LevelDocument;

// An item of the script list: a custom script file in the scripts folder and
// whether it is ticked for the level script.
struct ScriptListItem {
    std::string name;
    bool checked = false;
};

// Builds the level script: the Lua text of a .level file with DetermChunk and
// NonDetermChunk, from the options, the derived values, the custom scripts and
// the level document.
class LevelScriptWriter {
public:
    static constexpr std::string_view kHeaderScript = "..\\data\\headerScript.ini";

    // Lines of a custom script that say where the lines after them run: when
    // the level is loaded (before DetermChunk is defined), in DetermChunk (as
    // a script without such lines), or in NonDetermChunk.
    static constexpr std::string_view kAtLoad = "--@load";
    static constexpr std::string_view kInDeterm = "--@DetermChunk";
    static constexpr std::string_view kInNonDeterm = "--@NonDetermChunk";

    LevelScriptWriter(const OptionStore& options, const DerivedValues& derived, const LevelDocument& document)
        : options_(options), derived_(derived), document_(document) {}

    // Rebuilds the script from scratch. `editorText` is the custom-script
    // editor: header and ticked scripts are read through it, so it ends up
    // holding the last file loaded. A script file that exists but cannot be
    // read throws platform::Error; script() then holds what was written so far.
    void generate(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string& editorText);

    const std::string& script() const { return script_; }
    // Where each stretch of the script came from, in script order.
    const std::vector<ScriptOrigin>& origins() const { return origins_; }
    // The names of the ticked custom scripts as they were emitted.
    const std::vector<std::string>& blockNames() const { return blockNames_; }

private:
    void piece(std::string_view text);
    void textBlock(std::string_view editorText);
    void from(ScriptOrigin::Kind kind, std::size_t index = 0);
    void loadIntoEditor(std::string_view path, std::string& editorText);

    const OptionStore& options_;
    const DerivedValues& derived_;
    const LevelDocument& document_;
    std::string script_;
    std::vector<ScriptOrigin> origins_;
    std::vector<std::string> blockNames_;
};

} // namespace mapwright
