/*
 * Shortens a message in three passes: quoted values are cut first, then the whole text, and last
 * the long lines are broken. Breaks are added after the total is applied, so they don't count
 * towards it. One template serves both byte and UTF-32 text, with only the ellipsis differing.
 */
#include "toolkit/MessageText.h"

namespace toolkit {

namespace {

// "…" in each kind of text.
template <class Char> constexpr Char kEllipsis = Char(0x2026);
// The general value does not fit in a char; this is the Windows-1252 byte.
template <> constexpr char kEllipsis<char> = '\x85';

template <class Text> Text cutQuoted(const Text& message, std::size_t longest) {
    using Char = typename Text::value_type;
    Text out;
    out.reserve(message.size() < 4 * longest ? message.size() : 4 * longest);
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find(Char('\''), at);
        if (open == Text::npos) {
            out.append(message, at);
            break;
        }
        out.append(message, at, open + 1 - at);
        // A value runs to the last quote that ends a word ("'x' is not"), or to the next quote.
        const Char wordEnd[] = {Char('\''), Char(' '), Char(0)};
        std::size_t close = message.find(wordEnd, open + 1);
        // With no quote before a blank left, the message's last quote closes the value; if that is
        // the opening quote itself, the rest is copied uncut.
        if (close == Text::npos)
            close = message.rfind(Char('\''));
        if (close == open) {
            out.append(message, open + 1);
            break;
        }
        const std::size_t length = close - open - 1;
        if (length > longest) {
            out.append(message, open + 1, longest);
            out += kEllipsis<Char>;
        } else {
            out.append(message, open + 1, length);
        }
        out += Char('\'');
        at = close + 1;
    }
    return out;
}

template <class Text> Text fitText(const MessageText& limits, const Text& message) {
    using Char = typename Text::value_type;
    Text text = cutQuoted(message, limits.quoted);
    // The ellipsis comes on top, so a cut text has total + 1 characters.
    if (text.size() > limits.total) {
        text.resize(limits.total);
        text += kEllipsis<Char>;
    }
    const std::size_t line = limits.line;
    // Zero turns line breaking off, and returning here also keeps the division below from dividing
    // by zero.
    if (!line)
        return text;
    Text out;
    out.reserve(text.size() + text.size() / line);
    const auto isBlank = [](Char c) { return c == Char(' '); };
    const auto isSeparator = [](Char c) { return c == Char('\\') || c == Char('/'); };
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = at;
        while (end < text.size() && text[end] != Char('\n') && text[end] != Char('\r'))
            ++end;
        // A long line breaks at its last blank that fits, else after a path's
        // last separator that fits, and only else in the middle of a word.
        while (end - at > line) {
            // The blank may stand just past a full line, because it is dropped for the break. With
            // a limit of 10, "hello world foo" becomes "hello" and "world foo".
            std::size_t cut = at + line;
            while (cut > at && !isBlank(text[cut]))
                --cut;
            if (cut > at) {
                out.append(text, at, cut - at);
                at = cut + 1;
            } else {
                cut = at + line;
                while (cut > at && !isSeparator(text[cut - 1]))
                    --cut;
                if (cut == at)
                    cut = at + line;
                out.append(text, at, cut - at);
                at = cut;
            }
            out += Char('\n');
        }
        out.append(text, at, end - at);
        at = end;
        // Existing break characters are copied one at a time, so a CR LF pair survives unchanged.
        if (at < text.size())
            out += text[at++];
    }
    return out;
}

} // namespace

std::string MessageText::fit(const std::string& message) const { return fitText(*this, message); }

std::u32string MessageText::fit(const std::u32string& message) const { return fitText(*this, message); }

} // namespace toolkit
