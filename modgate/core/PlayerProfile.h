#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modgate {

// The on/off settings of the game's player profile the launcher switches, in
// the order of the configuration window.
inline constexpr std::array<const char*, 13> profileSettings{
    "weaponFX",       "damageFX",     "distanceFog", "shadows",
    "hyperspaceQuality", "goblins",   "autoLOD",     "enableSelectionSpeech",
    "enableBattleChatter", "anisotropicFiltering", "enableVsync", "enablePan",
    "enableNLIPS",
};

// The text of playercfg.lua, held as lines. A setting lives on a line
// "    name = 1," inside the profile's Lua table.
class PlayerProfile {
public:
    enum class WriteResult {
        Written,   // the setting's line was replaced and the file written
        NoFile,    // no profile file under the game folder: nothing written
        NoLine,    // the profile has no line for the setting: file left alone
    };

    // Replaces the profile by the game's file when it exists; keeps it otherwise.
    bool loadIfExists(const std::string& gameFolder);

    const std::vector<std::string>& lines() const { return lines_; }

    // The first line whose text before its first "=" is four blanks, the name
    // and one blank, ignoring case.
    std::optional<std::size_t> findLine(std::string_view name) const;

    // The setting's state as the profile says it: "1" true, "0" false,
    // anything else (or no line) no state.
    std::optional<bool> value(std::string_view name) const;

    // The state of every setting in order, or nothing at all when the game
    // folder holds no profile file.
    std::vector<std::optional<bool>> read(const std::string& gameFolder) const;

    static std::string settingLine(std::string_view name, bool on);

    // Puts the setting's new line in place of its old one and writes the whole
    // profile back. The file is read again first: the text in memory may be
    // another folder's profile (a folder without one keeps the old text) or
    // older than the file, which the game rewrites, and writing it would
    // throw away the file's other lines. Throws platform::Error when the file cannot be written; the
    // profile in memory keeps the new line then.
    WriteResult write(const std::string& gameFolder, std::string_view name, bool on);

private:
    std::vector<std::string> lines_;
    bool finalBreak_ = false;
};

} // namespace modgate
