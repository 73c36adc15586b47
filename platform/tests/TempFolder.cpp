/*
 * Creates a folder, makes it the current one and points WINEPREFIX below it, then undoes this on
 * destruction. Both settings belong to the whole process, so overlapping objects must end in
 * reverse order of creation.
 */
#include "platform/tests/TempFolder.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace platform::test {

TempFolder::TempFolder() {
    // mkdtemp replaces the X characters in place, so pattern afterwards holds the real name.
    std::string pattern = (fs::temp_directory_path() / "hw2tools-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = fs::canonical(pattern);
    previousFolder_ = fs::current_path();
    fs::current_path(path_);
    if (const char* prefix = std::getenv("WINEPREFIX")) {
        hadPrefix_ = true;
        previousPrefix_ = prefix;
    }
    ::setenv("WINEPREFIX", (path_ / "wineprefix").c_str(), 1);
}

TempFolder::~TempFolder() {
    // Errors go into ec because a destructor must not throw.
    std::error_code ec;
    fs::current_path(previousFolder_, ec);
    if (hadPrefix_)
        ::setenv("WINEPREFIX", previousPrefix_.c_str(), 1);
    else
        ::unsetenv("WINEPREFIX");
    // Tests make files read-only; give the owner rights back so removal works.
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (!it->is_symlink())
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

fs::path TempFolder::mapDrive(char letter, const std::string& name) {
    const fs::path target = path_ / name;
    fs::create_directories(target);
    const fs::path devices = path_ / "wineprefix" / "dosdevices";
    fs::create_directories(devices);
    // Wine looks for drives under lowercase names, so 'C' becomes the link "c:". Mapping the same
    // letter twice throws, as the link already exists.
    fs::create_directory_symlink(target, devices / (std::string(1, static_cast<char>(std::tolower(letter))) + ":"));
    return target;
}

fs::path TempFolder::write(const std::string& relative, const std::string& bytes) const {
    const fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    return file;
}

std::string TempFolder::read(const std::string& relative) const {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace platform::test
