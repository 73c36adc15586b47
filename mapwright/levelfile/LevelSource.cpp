/*
 * Names and reads a level from either place it can lie: a loose file goes through LevelReader, an
 * archive entry through BigArchive. Both paths keep to the same size limit, and messages use
 * fileShown when it is set while the disk is read by file.
 */
#include "levelfile/LevelSource.h"

#include "levelfile/LevelReadError.h"
#include "levelfile/LevelReader.h"

#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"
#include "archive/BigArchive.h"

#include "platform/HostPath.h"

namespace mapwright {

std::string LevelSource::shown() const {
    const std::string& name = fileShown.empty() ? file : fileShown;
    return inArchive() ? name + ":" + entry : name;
}

std::string LevelSource::readText() const {
    const std::string& name = fileShown.empty() ? file : fileShown;
    if (!inArchive())
        return LevelReader::readText(file, name);
    const archive::BigArchive big(platform::hostPath(file), name);
    const archive::ArchiveEntry* found = big.find(entry);
    if (found == nullptr)
        throw archive::ArchiveError(name + " holds no entry \"" + entry + "\"");
    // The directory's size is checked before anything is unpacked, so an oversized entry fails
    // with a LevelReadError naming archive and entry.
    if (found->fullSize > LevelReader::kMaxBytes)
        throw LevelReadError(shown() + ": not a level: " + LevelReader::tooLarge(found->fullSize));
    return big.read(*found, LevelReader::kMaxBytes);
}

std::vector<std::string> LevelSource::levelEntries(const std::string& archive) {
    std::vector<std::string> levels;
    const archive::BigArchive big = archive::BigArchive::open(archive);
    for (const archive::ArchiveEntry& entry : big.entries())
        if (archive::ArchivePath::hasExtension(entry.path, ".level"))
            levels.push_back(entry.path);
    return levels;
}

} // namespace mapwright
