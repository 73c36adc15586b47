#include "core/ModList.h"

#include "core/BatchRunner.h"
#include "core/BatchValue.h"
#include "core/GamePaths.h"

#include "platform/CodePage.h"
#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <filesystem>

namespace modgate {

std::string ModList::listingBatch(const std::string& gameFolder) {
    return "cd /d " + batchValue(gameFolder + "data") + "\r\n" + "dir *.big /l /o n /b >modlist.txt";
}

bool ModList::loadIfExists(const std::string& gameFolder) {
    const std::string file = modListPath(gameFolder);
    if (!platform::fileExists(file))
        return false;
    entries_ = platform::readLines(file);
    hostNames_.assign(entries_.size(), std::nullopt);
    joinBrokenNames(gameFolder);
    // "?" never stands in a Windows file name: the listing put it for a
    // character it could not write. The data folder tells which file it was;
    // each file answers one entry, so two such names stay two entries.
    std::vector<std::string> unwritable;
    bool asked = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].find('?') == std::string::npos)
            continue;
        if (!asked) {
            asked = true;
            std::error_code ec;
            for (std::filesystem::directory_iterator it(platform::hostPath(dataFolderPath(gameFolder)), ec), end;
                 !ec && it != end; it.increment(ec)) {
                const std::string name = it->path().filename().string();
                if (platform::utf8FromCp1252(platform::cp1252FromUtf8(name)) != name)
                    unwritable.push_back(name);
            }
            std::sort(unwritable.begin(), unwritable.end());
        }
        const std::string wanted = platform::lowerCp1252(entries_[i]);
        for (auto it = unwritable.begin(); it != unwritable.end(); ++it) {
            if (platform::lowerCp1252(platform::windowsName(*it)) == wanted) {
                hostNames_[i] = *it;
                unwritable.erase(it);
                break;
            }
        }
        // The file has gone since the listing: the entry is no name all the same.
        if (!hostNames_[i])
            hostNames_[i] = platform::utf8FromCp1252(entries_[i]);
    }
    return true;
}

// An archive whose name holds a line break reaches modlist.txt as two or more
// lines. The data folder tells which lines are one name: they become one
// entry again, which no batch line can carry.
void ModList::joinBrokenNames(const std::string& gameFolder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(platform::hostPath(dataFolderPath(gameFolder)), ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.find_first_of("\r\n") == std::string::npos)
            continue;
        const std::vector<std::string> parts = platform::splitLines(platform::lowerCp1252(platform::windowsName(name)));
        if (parts.size() < 2 || !platform::matchesMask(parts.back(), "*.big"))
            continue;
        for (std::size_t i = 0; i + parts.size() <= entries_.size(); ++i) {
            if (!std::equal(parts.begin(), parts.end(), entries_.begin() + static_cast<std::ptrdiff_t>(i)))
                continue;
            const auto from = static_cast<std::ptrdiff_t>(i);
            const auto to = from + static_cast<std::ptrdiff_t>(parts.size());
            entries_.erase(entries_.begin() + from + 1, entries_.begin() + to);
            hostNames_.erase(hostNames_.begin() + from + 1, hostNames_.begin() + to);
            entries_[i] = platform::windowsName(name);
            hostNames_[i] = name;
            break;
        }
    }
}

std::optional<std::string> ModList::unusableName(std::size_t index) const {
    return index < hostNames_.size() ? hostNames_[index] : std::nullopt;
}

void ModList::refresh(const std::string& typedFolder, const BatchRunner& runner) {
    clear();
    if (!gameProgramExists(typedFolder))
        return;
    requireBatchValue("the game folder", typedFolder);
    const std::string gameFolder = absoluteGameFolder(typedFolder);
    runner.writeAndRun(batchFileName, listingBatch(gameFolder), BatchName::Quoted);
    loadIfExists(gameFolder);
}

} // namespace modgate
