#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text files are bytes in the Windows-1252 code page, read and written whole.

// Reads a whole file; throws Error "Cannot open file %s" when it cannot.
std::string readFile(std::string_view path);

// Splits at CR LF, CR or LF. A line break at the very end adds no line;
// an empty text has no lines.
std::vector<std::string> splitLines(std::string_view text);

std::vector<std::string> readLines(std::string_view path);

enum class FinalBreak { No, Yes };

// Joins lines with CR LF; with FinalBreak::Yes the last line gets one too.
std::string joinLines(const std::vector<std::string>& lines, FinalBreak finalBreak);

// Replaces a file whole. The bytes go to a temporary file in the same folder
// that is then renamed over the old one, so a failed write leaves the old file
// as it was. A symbolic link is followed: the file it names is replaced in its
// own folder and the link stays. A writable file in a folder where no
// temporary file can be made is written in place. A missing folder, a
// read-only file or any other failure throws Error "Cannot create file %s"
// with the path as given.
void writeFile(std::string_view path, std::string_view bytes);

void writeLines(std::string_view path, const std::vector<std::string>& lines, FinalBreak finalBreak);

} // namespace platform
