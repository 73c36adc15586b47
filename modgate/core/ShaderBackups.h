#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace modgate {

// The game's data\shaders as it was before a switch replaced it: a dated copy
// beside it ("data\shaders-before-20261218-130022"), the newest few kept, and
// put back on request. A folder that is byte for byte one of the shader sets
// beside the launcher is not kept: the set still holds it.
class ShaderBackups {
public:
    using Clock = std::chrono::system_clock;
    static constexpr const char* namePrefix = "shaders-before-";
    static constexpr std::size_t kept = 3;

    // gameFolder: absolute, as the batches name it. sets: the host folders of
    // the shader sets beside the launcher.
    ShaderBackups(std::string gameFolder, std::vector<std::filesystem::path> sets);

    // The game's shader folder, as the launcher names it.
    std::string shadersFolder() const;
    // The copies kept, oldest first, as the launcher names them.
    std::vector<std::string> copies() const;

    // Copies data\shaders, every file, to a dated folder beside it and
    // removes the oldest copies beyond `kept`. Nothing is copied when there is
    // no such folder or it is one of the sets. Returns the copy made. Throws
    // platform::Error, leaving no part copy, when a file cannot be copied.
    std::optional<std::string> keep(Clock::time_point now) const;

    // Puts the newest copy back as data\shaders. The folder there now is kept
    // first unless it is a set or the same as that copy. Returns the copy put
    // back; throws platform::Error when there is none or it cannot be moved.
    std::string restore(Clock::time_point now) const;

private:
    std::filesystem::path hostData() const;
    bool isSet(const std::filesystem::path& folder) const;

    std::string gameFolder_;
    std::vector<std::filesystem::path> sets_;
};

} // namespace modgate
