#pragma once

#include "levelfile/LevelReadError.h"
#include "levelfile/OpenedLevel.h"
#include "levelfile/SandboxLimits.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mapwright {

class OptionStore;
class LevelDocument;

// Reads a level file back: runs it in the sandbox, then maps its statements
// back to rows and options (StatementMapper).
class LevelReader {
public:
    // A larger file is refused before it is read, by the window and the
    // command line alike: a level of 100,000 objects takes about a tenth of it.
    static constexpr std::uintmax_t kMaxBytes = 64u * 1024 * 1024;

    // Runs the level sandboxed and maps its statements back. `fileName` names
    // the file in messages and gives the level's name; `headerScript` is the
    // scripts folder's header script when there is one; the libraries the
    // level loads with dofilepath("data:...") are read from `gameFolder`.
    // Throws LevelReadError.
    static OpenedLevel read(std::string_view fileName, std::string_view text,
                            const std::optional<std::string>& headerScript, const SandboxLimits& limits = {},
                            const std::string& gameFolder = {});

    // The same for a file: only a plain text file up to kMaxBytes is read.
    static OpenedLevel readFile(const std::string& path, const std::optional<std::string>& headerScript,
                                const SandboxLimits& limits = {}, const std::string& gameFolder = {});

    // A file's size as a message shows it: whole megabytes while that says
    // more than the limit, else bytes (a file a byte over 64 MB is not "64 MB").
    static std::string sizeOf(std::uintmax_t bytes);
    // Why a text of `size` bytes is no level: "... is more than any level (64 MB)".
    static std::string tooLarge(std::uintmax_t size);

    // The bytes of a level file, when it is a plain file up to kMaxBytes;
    // `shown` names it in messages. Throws LevelReadError.
    static std::string readText(const std::string& path, const std::string& shown);

    // The level's name: the file name without folder and ".level".
    static std::string levelName(std::string_view fileName);

    // The largest object ID among the level's local objects named as the map
    // tools name them (the type followed by the ID, "hgn_scout12"), 0 for none:
    // new objects get higher IDs, so no name is given twice.
    static std::int32_t highestObjectId(const OpenedLevel& level);

    // Replaces the document's rows and sets the options the level named.
    static void apply(const OpenedLevel& level, OptionStore& options, LevelDocument& document);

    // Writes the custom script into the scripts folder (the current folder)
    // under the level's name, or the level's name with "_2", "_3", ... when a
    // different script already has it; returns the script's file name.
    static std::string keepCustomScript(const std::string& levelName, const std::string& text);
};

} // namespace mapwright
