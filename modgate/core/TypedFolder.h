#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace modgate {

// The game folder as the player typed it in the folder edit. The game and its
// batch files name folders in Windows-1252, so every character of the folder
// needs a Windows-1252 form; a folder without one is shown as unusable and
// never kept.
class TypedFolder {
public:
    explicit TypedFolder(std::u16string text) : text_(std::move(text)) {}

    // The text as settings.ini keeps it (see batchBytes).
    std::string bytes() const;
    // The folder as checks and batches use it: the text made absolute. A
    // working folder that no batch can name leaves the text as typed, and each
    // batch refuses it.
    std::string absolute() const;

    bool usable() const { return !firstWithoutForm(); }
    // Why the folder cannot be used - the first character with no
    // Windows-1252 form, and the folder kept instead (kept: line 0 of
    // settings.ini, empty when none is) - or nothing.
    std::optional<std::u16string> unusableReason(std::string_view kept) const;

private:
    std::optional<std::size_t> firstWithoutForm() const;

    std::u16string text_;
};

} // namespace modgate
