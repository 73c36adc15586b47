/*
 * Turns a value into text that can stand in a batch file. A value holding a character the batch
 * file cannot carry is refused with a platform::Error that names the reason, before any text is
 * built. Otherwise percent signs are doubled, and quotes are added only if the characters and the
 * place call for them.
 */
#include "core/BatchValue.h"

#include "platform/Error.h"

namespace modgate {

std::optional<std::string> batchValueTrouble(std::string_view value) {
    for (char c : value) {
        // Where char is signed, a byte such as 0x81 is negative and would match none of the labels
        // below without the cast.
        switch (static_cast<unsigned char>(c)) {
        case '"':
            return "it holds a double quote";
        case '\r': case '\n':
            return "it holds a line break";
        case '\0':
            return "it holds a NUL character";
        case 0x81: case 0x8D: case 0x8F: case 0x90: case 0x9D:
            return "it holds a character that has no Windows-1252 form";
        default:
            break;
        }
    }
    return std::nullopt;
}

void requireBatchValue(std::string_view what, std::string_view value) {
    const auto trouble = batchValueTrouble(value);
    if (!trouble)
        return;
    // The message shows the value on one line.
    std::string shown(value);
    for (char& c : shown)
        if (c == '\r' || c == '\n' || c == '\0')
            c = '?';
    throw platform::Error("Cannot use " + std::string(what) + " " + shown + " in a batch file: " + *trouble + ".");
}

std::string batchValue(std::string_view value, BatchPlace place) {
    requireBatchValue("the value", value);
    std::string text;
    bool needsQuotes = false;
    for (char c : value) {
        // A doubled "%" is one literal "%".
        if (c == '%')
            text += c;
        text += c;
        switch (c) {
        case ' ': case '\t': case '&': case '|': case '<': case '>': case '^': case '(': case ')':
            needsQuotes = true;
            break;
        default:
            break;
        }
    }
    // A value without special characters stays bare, even an empty one. Inside quotes the
    // surrounding text already supplies the pair.
    if (!needsQuotes || place == BatchPlace::InsideQuotes)
        return text;
    if (place == BatchPlace::ProgramArgument) {
        // Backslashes escape each other only before a quote: double the run
        // that ends the value, so the closing quote stays a quote.
        const std::size_t last = text.find_last_not_of('\\');
        const std::size_t run = text.size() - (last == std::string::npos ? 0 : last + 1);
        text.append(run, '\\');
    }
    return '"' + text + '"';
}

} // namespace modgate
