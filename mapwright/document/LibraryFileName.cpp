#include "document/LibraryFileName.h"

#include "platform/CodePage.h"
#include "platform/Error.h"

#include <string_view>

namespace mapwright {

namespace {

constexpr std::size_t kLongestFileName = 255;

// Characters Windows refuses in a file name; the separators among them would
// also lead into another folder.
bool forbidden(unsigned char c) {
    return c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

bool upperEquals(std::string_view text, std::string_view upper) {
    if (text.size() != upper.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 'a' + 'A') : text[i];
        if (c != upper[i])
            return false;
    }
    return true;
}

// Windows keeps these names for devices, whatever extension follows them
// ("con.obx") and whatever blanks stand before it ("NUL .txt").
bool deviceName(std::string_view fileName) {
    std::string_view stem = fileName.substr(0, fileName.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    for (const char* device : {"CON", "PRN", "AUX", "NUL"})
        if (upperEquals(stem, device))
            return true;
    if (stem.size() != 4)
        return false;
    // COM1 to COM9 and LPT1 to LPT9, also with the superscript digits Windows counts as such.
    const std::string_view digits("123456789\xB9\xB2\xB3");
    return (upperEquals(stem.substr(0, 3), "COM") || upperEquals(stem.substr(0, 3), "LPT")) &&
           digits.find(stem[3]) != std::string_view::npos;
}

} // namespace

std::string libraryFileName(const std::string& name, const std::string& extension) {
    const auto refuse = [&] { throw platform::Error("'" + name + "' cannot be used as a file name"); };
    for (unsigned char c : name) {
        if (forbidden(c))
            refuse();
    }
    // An empty name gives the bare extension; a name of blanks alone is no name.
    if (!name.empty() && name.find_first_not_of(' ') == std::string::npos)
        refuse();
    const std::string fileName = name + extension;
    // Windows drops a final dot or blank, so such a file would get another name.
    if (fileName.empty() || fileName.back() == '.' || fileName.back() == ' ' || deviceName(fileName))
        refuse();
    // Windows holds 255 characters in a file name, the host 255 bytes.
    if (fileName.size() > kLongestFileName || platform::utf8FromCp1252(fileName).size() > kLongestFileName)
        throw platform::Error("'" + name + "' is too long for a file name: with \"" + extension + "\" it may have " +
                              std::to_string(kLongestFileName) + " characters");
    return fileName;
}

} // namespace mapwright
