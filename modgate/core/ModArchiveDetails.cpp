/*
 * Goes once through an archive's entries, adding up sizes and collecting level names, then builds
 * one line of text from them. An ArchiveError becomes text as well, so a broken archive still gets
 * a description; other exceptions pass through to the caller.
 */
#include "core/ModArchiveDetails.h"

#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"
#include "archive/BigArchive.h"

#include <cstdio>
#include <vector>

namespace modgate {

std::string ModArchiveDetails::size(unsigned long long bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    const char* units[] = {"KB", "MB", "GB", "TB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // 1500000 bytes are 1464.8 KB, divided once more to "1.4 MB". The unit test stops at TB, so
    // larger totals stay in TB and the index stays inside the array.
    while (value >= 1024 && unit + 1 < std::size(units)) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string ModArchiveDetails::describe(const std::string& archivePath) {
    try {
        const archive::BigArchive big = archive::BigArchive::open(archivePath);
        unsigned long long total = 0;
        std::vector<std::string> levels;
        for (const archive::ArchiveEntry& entry : big.entries()) {
            total += entry.fullSize;
            if (archive::ArchivePath::hasExtension(entry.path, ".level")) {
                const std::string_view name = archive::ArchivePath::fileName(entry.path);
                // ".level" is 6 characters, so "duel.level" becomes "duel"; the extension test
                // above makes sure they are there.
                levels.emplace_back(name.substr(0, name.size() - 6));
            }
        }
        const std::size_t files = big.entries().size();
        std::string text = std::to_string(files) + (files == 1 ? " file, " : " files, ") + size(total) + " in all; ";
        if (levels.empty())
            return text + "no levels";
        text += levels.size() == 1 ? "level: " : "levels: ";
        // With 23 levels the first 20 are named and " and 3 more" follows.
        for (std::size_t i = 0; i < levels.size() && i < kLevelsNamed; ++i)
            text += (i > 0 ? ", " : "") + levels[i];
        if (levels.size() > kLevelsNamed)
            text += " and " + std::to_string(levels.size() - kLevelsNamed) + " more";
        return text;
    } catch (const archive::ArchiveError& error) {
        // The reason without the archive's path, which the list already shows.
        std::string why = error.what();
        if (why.rfind(archivePath + ": ", 0) == 0)
            why.erase(0, archivePath.size() + 2);
        return "Not a valid .big archive: " + why;
    }
}

} // namespace modgate
