#pragma once

#include <string>
#include <string_view>

namespace modgate {

// The launcher's controls hold UTF-16 text; the core keeps Windows-1252 bytes.

// A control's text as batch files, settings.ini and the folder checks read
// it: a character with no Windows-1252 form becomes 0x81, a byte the code page
// leaves undefined, which the batch writer refuses and names, instead of a "?"
// that would name another file. Half a character (a lone surrogate) becomes
// "?", as the toolkit's own conversion writes it; TypedFolder refuses it in a
// game folder.
std::string batchBytes(std::u16string_view text);

// Windows-1252 bytes as a control shows them.
std::u16string utf16FromCp1252(std::string_view bytes);

} // namespace modgate
