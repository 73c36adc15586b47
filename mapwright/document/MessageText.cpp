#include "MessageText.h"

namespace mapwright {

namespace {

constexpr char kEllipsis = '\x85'; // "…" in Windows-1252

std::string cutQuoted(const std::string& message, std::size_t longest) {
    std::string out;
    out.reserve(message.size() < 4 * longest ? message.size() : 4 * longest);
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('\'', at);
        if (open == std::string::npos) {
            out.append(message, at);
            break;
        }
        out.append(message, at, open + 1 - at);
        // A value runs to the last quote that ends a word ("'x' is not"), or to the next quote.
        std::size_t close = message.find("' ", open + 1);
        if (close == std::string::npos)
            close = message.rfind('\'');
        if (close == open) {
            out.append(message, open + 1);
            break;
        }
        const std::size_t length = close - open - 1;
        if (length > longest) {
            out.append(message, open + 1, longest);
            out += kEllipsis;
        } else {
            out.append(message, open + 1, length);
        }
        out += '\'';
        at = close + 1;
    }
    return out;
}

} // namespace

std::string MessageText::fit(const std::string& message) const {
    std::string text = cutQuoted(message, quoted);
    if (text.size() > total) {
        text.resize(total);
        text += kEllipsis;
    }
    std::string out;
    out.reserve(text.size() + text.size() / (line ? line : 1));
    std::size_t run = 0;
    for (const char c : text) {
        if (c == '\n' || c == '\r') {
            run = 0;
        } else if (line && run == line) {
            out += '\n';
            run = 0;
        }
        if (c != '\n' && c != '\r')
            ++run;
        out += c;
    }
    return out;
}

} // namespace mapwright
