#pragma once

#include <filesystem>
#include <string>

namespace platform::test {

// A fresh folder for one test, removed with everything in it at the end. While
// it lives it is the current folder and the Wine prefix, so "C:\..." paths
// resolve under it once mapDrive is called.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // Maps drive letter to the folder `name` inside this folder (created) and returns that folder.
    std::filesystem::path mapDrive(char letter, const std::string& name);

    // Writes bytes to a file below this folder, creating folders on the way.
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previousFolder_;
    std::string previousPrefix_;
    bool hadPrefix_ = false;
};

} // namespace platform::test
