#include "core/ControlText.h"

#include "platform/CodePage.h"

namespace modgate {
namespace {

bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool lowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// UTF-8 as the controls' toolkit writes it: a pair as one character, half of
// one as "?".
std::string utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (highSurrogate(text[i]) && i + 1 < text.size() && lowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (highSurrogate(text[i]) || lowSurrogate(text[i])) {
            out += '?';
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

std::string batchBytes(std::u16string_view text) { return platform::cp1252FromUtf8(utf8FromUtf16(text), '\x81'); }

std::u16string utf16FromCp1252(std::string_view bytes) {
    // Every Windows-1252 character lies in the basic plane: one to three UTF-8 bytes.
    const std::string utf8 = platform::utf8FromCp1252(bytes);
    std::u16string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : 3;
        char16_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (std::size_t k = 1; k < length; ++k)
            c = static_cast<char16_t>((c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F));
        out += c;
        i += length;
    }
    return out;
}

} // namespace modgate
