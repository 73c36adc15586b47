#pragma once

#include <string>
#include <string_view>

namespace platform {

// Files hold bytes in the Windows-1252 code page; the windows show Unicode.
// Both directions are lossless: the five bytes that Windows-1252 leaves
// undefined map to the control characters of the same value.
std::string utf8FromCp1252(std::string_view bytes);
// Characters outside Windows-1252 become unmapped ("?" as Windows writes them).
std::string cp1252FromUtf8(std::string_view utf8, char unmapped = '?');

// Lower case of Windows-1252 text, accented capitals included ("É" to "é"),
// as the Windows file system matches names.
std::string lowerCp1252(std::string_view text);
// The same for one byte.
unsigned char lowerCp1252Byte(unsigned char c);

} // namespace platform
