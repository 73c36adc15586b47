#pragma once

#include <optional>
#include <string>

namespace modgate {

class BatchRunner;
class ShaderBackups;

enum class ShaderSet { PerPixel, Normal };

struct ShaderReport {
    std::string text;
    bool success = false;   // lime when true, red when false
    std::string reason;     // what is wrong, when it is not a success
    std::string kept;       // where the shaders replaced were kept, when they were
};

inline constexpr const char* shaderBatchName = "shaders.bat";
inline constexpr const char* launcherFolderFile = "folder.txt";
inline constexpr const char* shaderWaitingText = "waiting for chosing a shader";
inline constexpr const char* shaderFailureText = "something is wrong";

// Where a set lies under the launcher folder ("\shaders\perpixel\shaders").
std::string shaderSourceFolder(ShaderSet set);

// A set's folder in the launcher's working folder ("shaders\perpixel\shaders").
std::string shaderSetFolder(ShaderSet set);
// A set is offered only when its folder is there and holds a file.
bool shaderSetAvailable(ShaderSet set);
// The copies kept of the game's shaders, the sets beside the launcher told apart.
ShaderBackups shaderBackups(const std::string& typedFolder);

// The batch that asks the interpreter for the launcher's folder.
std::string launcherFolderBatch();

// The batch that replaces the game's data\shaders by a copy of the set.
std::string shaderCopyBatch(const std::string& gameFolder, const std::string& launcherFolder, ShaderSet set,
                            bool removeExisting, bool pause);

// What a switch to the set will replace, asked before it runs.
std::string shaderSwitchQuestion(const std::string& gameFolder, ShaderSet set);

// Which set the game's data\shaders holds, by its marker files.
ShaderReport installedShaderReport(const std::string& gameFolder);

// Switches the game to a set through two batches and reports what is
// installed afterwards; nothing (no report) when the game program is missing.
// The copy batch is never run - so the game's shaders are never removed -
// when the launcher folder cannot be learned, the set's source folder is not
// there, the game's data folder is not there, or the source lies inside the
// folder that would be removed; the report is then "something is wrong".
// Before the copy batch runs, the game's data\shaders is kept beside it
// (ShaderBackups); when it cannot be kept, the switch throws and runs nothing.
std::optional<ShaderReport> switchShaders(const BatchRunner& runner, const std::string& gameFolder, ShaderSet set,
                                          bool pause);

} // namespace modgate
