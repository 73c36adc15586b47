#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace modgate {

// The launcher's settings between runs: numbered text lines kept in
// settings.ini in the working folder.
class SettingsRecord {
public:
    static constexpr const char* fileName = "settings.ini";
    static constexpr std::size_t minimumLines = 8;

    enum Line : std::size_t {
        GameFolder = 0,
        LastUsedMod = 1,
        OverrideBigFile = 2,
        NoMovies = 3,
        HardwareCursor = 4,
        Width = 6,
        Height = 7,
    };

    SettingsRecord();

    // Replaces the record by the file's lines when settings.ini exists;
    // returns whether it did. Short files are completed with empty lines,
    // longer ones are kept whole.
    bool loadIfExists();
    // Writes the record whole: CR LF between lines, none after the last.
    // Throws platform::Error when the file cannot be written.
    void save() const;

    const std::string& line(std::size_t index) const { return lines_.at(index); }
    void setLine(std::size_t index, std::string text) { lines_.at(index) = std::move(text); }
    const std::vector<std::string>& lines() const { return lines_; }

    // A switch box's line: "1" checked, "0" unchecked, anything else no state.
    void setBox(Line line, bool checked) { setLine(line, checked ? "1" : "0"); }
    std::optional<bool> box(Line line) const;

private:
    std::vector<std::string> lines_;
};

} // namespace modgate
