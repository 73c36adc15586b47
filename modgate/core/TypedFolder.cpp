#include "core/TypedFolder.h"

#include "core/ControlText.h"
#include "core/GamePaths.h"

#include "platform/Error.h"

namespace modgate {
namespace {

bool surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

bool hasWindows1252Form(char16_t c) {
    const std::u16string one(1, c);
    return !surrogate(c) && utf16FromCp1252(batchBytes(one)) == one;
}

} // namespace

std::string TypedFolder::bytes() const { return batchBytes(text_); }

std::string TypedFolder::absolute() const {
    const std::string typed = bytes();
    try {
        return absoluteGameFolder(typed);
    } catch (const platform::Error&) {
        return typed;
    }
}

std::optional<std::size_t> TypedFolder::firstWithoutForm() const {
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (!hasWindows1252Form(text_[i]))
            return i;
    return std::nullopt;
}

std::optional<std::u16string> TypedFolder::unusableReason(std::string_view kept) const {
    const auto at = firstWithoutForm();
    if (!at)
        return std::nullopt;
    // A character outside the basic plane is named whole.
    const std::u16string character = text_.substr(*at, highSurrogate(text_[*at]) ? 2 : 1);
    return u"The game folder " + text_ + u" cannot be used: \"" + character +
           u"\" has no Windows-1252 form, which the game and its batch files need. " +
           (kept.empty() ? u"No folder is kept." : u"The folder kept is " + utf16FromCp1252(kept) + u".");
}

} // namespace modgate
