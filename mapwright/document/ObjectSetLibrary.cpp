#include "document/ObjectSetLibrary.h"

#include "document/LevelDocument.h"
#include "document/LibraryFileName.h"
#include "document/StatementLines.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

namespace mapwright {

std::vector<std::string> ObjectSetLibrary::list() {
    return platform::listFolder(".", "*.obx");
}

std::string ObjectSetLibrary::setText(const std::vector<std::string>& rows, std::vector<std::size_t>& spanning) {
    std::size_t size = 0;
    for (const auto& row : rows)
        size += row.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    spanning.clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& row = rows[i];
        // Only a break inside the row needs joining; one at its end is written
        // as it stands, an empty line after the row.
        const auto inner = row.find_first_of("\r\n");
        if (inner == std::string::npos || row.find_first_not_of("\r\n", inner) == std::string::npos) {
            bytes += row;
        } else {
            const auto joined = StatementLines::join(row);
            bytes += joined.text;
            if (!joined.whole)
                spanning.push_back(i);
        }
        bytes += "\r\n";
    }
    return bytes;
}

std::vector<std::string> ObjectSetLibrary::rowsOf(std::string_view text) {
    std::vector<std::string> rows;
    // Each line is read once: one that continues a string is read after what
    // opened it.
    std::string open;
    for (auto& line : platform::splitLines(text)) {
        if (!open.empty()) {
            open = StatementLines::openStringAtEnd(open + line);
            rows.back() += "\r\n" + line;
        } else {
            open = StatementLines::openStringAtEnd(line);
            rows.push_back(std::move(line));
        }
    }
    return rows;
}

std::vector<std::size_t> ObjectSetLibrary::save(const std::string& setName, const LevelDocument& document) {
    const std::string path = libraryFileName(setName, ".obx");
    std::vector<std::size_t> spanning;
    platform::writeFile(path, setText(document.rows(), spanning));
    return spanning;
}

std::string ObjectSetLibrary::setNameOf(const std::string& item) {
    return item.size() > 4 ? item.substr(0, item.size() - 4) : std::string();
}

std::optional<std::string> ObjectSetLibrary::merge(const std::string& item, LevelDocument& document) {
    if (!platform::fileExists(item))
        return std::nullopt;
    std::string text = platform::readFile(item);
    document.appendLines(rowsOf(text));
    return text;
}

bool ObjectSetLibrary::remove(const std::string& item) {
    if (!platform::fileExists(item))
        return false;
    platform::deleteFile(item);
    return true;
}

} // namespace mapwright
