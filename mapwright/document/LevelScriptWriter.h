#pragma once

#include "document/ScriptOrigin.h"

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
    // Where each stretch of the script came from, in script order. Worked out
    // at the first call after a generation, so writing a level costs no
    // record per row that only a check reads.
    const std::vector<ScriptOrigin>& origins() const;
    // The names of the ticked custom scripts as they were emitted.
    const std::vector<std::string>& blockNames() const { return blockNames_; }

private:
    void piece(std::string_view text);
    void textBlock(std::string_view editorText);
    void from(ScriptOrigin::Kind kind, std::size_t index = 0);
    void loadIntoEditor(std::string_view path, std::string& editorText);

    // A document row the script holds and its value as the generation read
    // it; later only the value's length is read, as the row may have changed.
    struct EmittedRow {
        std::size_t row;
        std::string_view value;
    };
    // Rows emitted one after another from `offset` on, each followed by a
    // line break; their origins come after `stretch` stretches.
    struct RowRun {
        std::size_t stretch;
        std::size_t offset;
        std::vector<EmittedRow> rows;
    };

    const OptionStore& options_;
    const DerivedValues& derived_;
    const LevelDocument& document_;
    std::string script_;
    // The stretches of the script other than rows, and the runs of rows.
    std::vector<ScriptOrigin> stretches_;
    std::vector<RowRun> runs_;
    mutable std::vector<ScriptOrigin> origins_;
    mutable bool originsReady_ = false;
    std::vector<std::string> blockNames_;
};

} // namespace mapwright
