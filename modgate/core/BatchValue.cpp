#include "BatchValue.h"

namespace modgate {

std::string batchValue(std::string_view value, BatchPlace place) {
    std::string text;
    bool needsQuotes = false;
    for (char c : value) {
        if (c == '%')
            text += '%';
        text += c;
        switch (c) {
        case ' ': case '&': case '|': case '<': case '>': case '^': case '(': case ')':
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
