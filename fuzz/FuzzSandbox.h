// What the file-reading fuzz targets share: a private scratch folder that is
// the current folder for the whole run, and one input cut into several files.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzing {

// Makes a fresh folder below the system's temporary folder, once per run, with
// the given sub-folders, and enters it (or its sub-folder `enter`).
inline void enterScratchFolder(const std::vector<std::string>& folders = {}, const std::string& enter = {}) {
    static const bool entered = [&] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        for (const std::string& folder : folders)
            std::filesystem::create_directories(std::filesystem::path(pattern) / folder);
        std::filesystem::current_path(std::filesystem::path(pattern) / enter);
        static std::string scratch;
        scratch = pattern;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        });
        return true;
    }();
    (void)entered;
}

// The input as `count` parts, cut at each line "----"; missing parts are empty.
inline std::vector<std::string> parts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static constexpr std::string_view cut = "\n----\n";
    std::vector<std::string> result;
    std::size_t begin = 0;
    while (result.size() + 1 < count) {
        const std::size_t at = text.find(cut, begin);
        if (at == std::string_view::npos)
            break;
        result.emplace_back(text.substr(begin, at - begin));
        begin = at + cut.size();
    }
    result.emplace_back(text.substr(std::min(begin, text.size())));
    result.resize(count);
    return result;
}

// Writes the part as the file's bytes; an empty part stands for a missing file.
inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (!bytes.empty())
        std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace fuzzing
