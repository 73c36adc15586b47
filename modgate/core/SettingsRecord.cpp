/*
 * Keeps the settings as numbered lines, with at least eight in memory so that the named ones can
 * be read and set before a file exists. Loading replaces the lines and saving writes them all,
 * including those beyond the named ones. When a save fails, the disk is examined afterwards to
 * tell the user a likely reason.
 */
#include "core/SettingsRecord.h"

#include "platform/HostPath.h"
#include "platform/Error.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace modgate {

SettingsRecord::SettingsRecord() : lines_(minimumLines) {}

bool SettingsRecord::loadIfExists() {
    if (!platform::fileExists(fileName))
        return false;
    lines_ = platform::readLines(fileName);
    // A file of 3 lines gains 5 empty ones; without them line(Height) would throw.
    if (lines_.size() < minimumLines)
        lines_.resize(minimumLines);
    return true;
}

namespace {

// Why settings.ini could not be written, as far as the host tells.
std::string whyNotWritten(const std::filesystem::path& file) {
    struct stat status {};
    // If the file is not there, only its folder can explain the failure, so the checks go on
    // below.
    if (::stat(file.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return "it is not a plain file";
        if ((status.st_mode & S_IWUSR) == 0)
            return "the file is read-only";
    }
    const std::filesystem::path folder = file.parent_path();
    if (::stat(folder.c_str(), &status) != 0)
        return "its folder is not there";
    // Both tests are needed: access lets root write despite the mode, and the owner's bit says
    // nothing about a read-only mount.
    if ((status.st_mode & S_IWUSR) == 0 || ::access(folder.c_str(), W_OK) != 0)
        return "the folder " + folder.string() + " is read-only";
    return "the write failed";
}

} // namespace

void SettingsRecord::save() const {
    try {
        platform::writeLines(fileName, lines_, platform::FinalBreak::No);
    } catch (const platform::Error& error) {
        std::error_code ec;
        // Made absolute because the bare file name has no parent folder to examine.
        const std::filesystem::path file = std::filesystem::absolute(platform::hostPath(fileName), ec).lexically_normal();
        throw platform::Error(std::string(error.what()) + " (" + file.string() + "): " + whyNotWritten(file) + ".");
    }
}

std::optional<bool> SettingsRecord::box(Line index) const {
    if (line(index) == "1")
        return true;
    if (line(index) == "0")
        return false;
    return std::nullopt;
}

} // namespace modgate
