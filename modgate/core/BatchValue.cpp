#include "BatchValue.h"

namespace modgate {

std::string batchValue(std::string_view value, BatchPlace place) {
    std::string text;
    bool needsQuotes = false;
    for (char c : value) {
        // A doubled "%" is one literal "%". A double quote in the value would
        // end the quoting and let the rest of the value run as commands; as a
        // pair inside quotes the interpreter stays quoted and the program
        // reads one double quote.
        if (c == '%' || c == '"')
            text += c;
        text += c;
        switch (c) {
        case ' ': case '&': case '|': case '<': case '>': case '^': case '(': case ')': case '"':
            needsQuotes = true;
            break;
        default:
            break;
        }
    }
    if (needsQuotes && place == BatchPlace::Bare)
        return '"' + text + '"';
    return text;
}

} // namespace modgate
