/*
 * Holds the profile as lines and finds a setting by the exact shape of its line, without parsing
 * Lua. The states come from the lines in memory, so loadIfExists must have run for the same folder
 * before value or read; read itself only checks that the file exists. A write loads the file
 * again, replaces one line and puts all of them back.
 */
#include "core/PlayerProfile.h"

#include "core/GamePaths.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace modgate {

bool PlayerProfile::loadIfExists(const std::string& gameFolder) {
    const std::string file = profilePath(gameFolder);
    if (!platform::fileExists(file))
        return false;
    const std::string text = platform::readFile(file);
    lines_ = platform::splitLines(text);
    // Noted apart from the lines so that write can end the file the way it was found.
    finalBreak_ = !text.empty() && (text.back() == '\n' || text.back() == '\r');
    return true;
}

std::optional<std::size_t> PlayerProfile::findLine(std::string_view name) const {
    // For "shadows" the text before "=" must be "    shadows ". Comparing that whole part keeps a
    // longer name, a commented-out line or another indent from matching.
    const std::string key = "    " + std::string(name) + " ";
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const std::size_t equals = lines_[i].find('=');
        if (equals != std::string::npos && platform::equalsIgnoringCase(std::string_view(lines_[i]).substr(0, equals), key))
            return i;
    }
    return std::nullopt;
}

std::optional<bool> PlayerProfile::value(std::string_view name) const {
    const auto found = findLine(name);
    if (!found)
        return std::nullopt;
    // "    goblins = 1," shrinks to "goblins=1" and yields "1". Other text after the value stays
    // in and gives no state.
    std::string squeezed;
    for (char c : lines_[*found])
        if (c != ' ' && c != ',')
            squeezed += c;
    const std::size_t equals = squeezed.find('=');
    const std::string text = equals == std::string::npos ? squeezed : squeezed.substr(equals + 1);
    if (text == "1")
        return true;
    if (text == "0")
        return false;
    return std::nullopt;
}

std::vector<std::optional<bool>> PlayerProfile::read(const std::string& gameFolder) const {
    std::vector<std::optional<bool>> states;
    if (!platform::fileExists(profilePath(gameFolder)))
        return states;
    for (const char* name : profileSettings)
        states.push_back(value(name));
    return states;
}

// The same shape findLine looks for, so a written line is found again.
std::string PlayerProfile::settingLine(std::string_view name, bool on) {
    return "    " + std::string(name) + " = " + (on ? "1" : "0") + ",";
}

PlayerProfile::WriteResult PlayerProfile::write(const std::string& gameFolder, std::string_view name, bool on) {
    if (!loadIfExists(gameFolder))
        return WriteResult::NoFile;
    const std::string file = profilePath(gameFolder);
    // Searched only after the reload, since an index into the old lines could point at another
    // setting.
    const auto found = findLine(name);
    // A line added at the end would fall outside the Lua table that holds the
    // settings, so a setting the profile does not mention is left alone.
    if (!found)
        return WriteResult::NoLine;
    lines_[*found] = settingLine(name, on);
    platform::writeLines(file, lines_, finalBreak_ ? platform::FinalBreak::Yes : platform::FinalBreak::No);
    return WriteResult::Written;
}

} // namespace modgate
