// rd /s and xcopy /e over deep trees in a scratch drive: a chain of folders as
// deep as the input says (beyond the longest path the host takes whole), each
// with a file. The first two bytes give the depth, the next ones a folder
// name; the rest is a batch run after the copy and before the removal. rd /s
// either removes a tree or says why not; the interpreter never crashes, and
// the file beside the tree stays. Runs confined, as batch_run does.
#include "fuzz/FuzzSandbox.h"

#include "platform/interpreter/BatchInterpreter.h"
#include "platform/interpreter/CommandLine.h"

#include <cerrno>
#include <dirent.h>
#include <cstdlib>
#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Makes the chain with paths relative to each folder, as no full path could
// name its far end.
void makeChain(const fs::path& top, const std::string& name, unsigned depth) {
    fs::create_directories(top);
    int folder = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (unsigned i = 0; i < depth && folder >= 0; ++i) {
        const int file = ::openat(folder, "f.txt", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (file >= 0)
            ::close(file);
        ::mkdirat(folder, name.c_str(), 0755);
        const int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(folder);
        folder = next;
    }
    if (folder >= 0)
        ::close(folder);
}

// Removes whatever is left of the folder `name` in the current folder, one
// folder at a time from the bottom, holding no more than one folder open: a
// tree deeper than the open-file limit must go too.
void removeLeft(const std::string& name) {
    std::vector<std::string> names{name};
    if (::chdir(name.c_str()) != 0)
        return;
    for (int steps = 0; !names.empty() && steps < 1'000'000; ++steps) {
        std::string folder;
        if (DIR* listing = ::opendir(".")) {
            while (const dirent* entry = ::readdir(listing)) {
                const std::string entryName = entry->d_name;
                struct stat status {};
                if (entryName == "." || entryName == ".." || ::lstat(entryName.c_str(), &status) != 0)
                    continue;
                if (S_ISDIR(status.st_mode)) {
                    folder = entryName;
                    break;
                }
                ::unlink(entryName.c_str());
            }
            ::closedir(listing);
        }
        if (!folder.empty() && ::chdir(folder.c_str()) == 0) {
            names.push_back(folder);
            continue;
        }
        if (::chdir("..") != 0)
            return;
        ::rmdir(names.back().c_str());
        names.pop_back();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (!std::getenv("WINCMD_FUZZ_CONFINED")) {
        std::fputs("fuzz_deep_tree runs only inside ./dev fuzz's confinement\n", stderr);
        std::abort();
    }
#endif
    static const fs::path root = [] {
        fuzzing::enterScratchFolder({"c/Game", "prefix/dosdevices"});
        const fs::path here = fs::current_path();
        fs::create_directory_symlink("../../c", here / "prefix/dosdevices/c:");
        setenv("WINEPREFIX", (here / "prefix").c_str(), 1);
        return here;
    }();
    if (size < 2)
        return 0;
    const unsigned depth = (static_cast<unsigned>(data[0]) << 8 | data[1]) % 1200;
    std::string name;
    std::size_t at = 2;
    for (; at < size && at < 6 && data[at] != '\n'; ++at)
        name += static_cast<char>('a' + data[at] % 26);
    if (name.empty())
        name = "d";
    const std::string batch(reinterpret_cast<const char*>(data) + std::min(at + 1, size), size - std::min(at + 1, size));
    if (batch.find("start") != std::string::npos || batch.find("START") != std::string::npos)
        return 0;

    const fs::path game = root / "c/Game";
    makeChain(game / "deep", name, depth);
    fuzzing::putFile(game / "keep.txt", "k");
    fs::current_path(game);
    std::ostringstream out;
    std::ostringstream err;
    platform::wincmd::BatchInterpreter interpreter(
        platform::wincmd::Console{&out, &err, [] { return std::optional<std::string>("y"); }});
    interpreter.runText("xcopy deep copy /e /i /y /q\r\n");
    interpreter.runText(batch);
    // The batch may have removed the game folder, or left its current folder anywhere.
    std::error_code ec;
    fs::create_directories(game, ec);
    fs::current_path(game);
    for (const char* tree : {"deep", "copy"}) {
        const std::size_t said = err.str().size();
        const int level = interpreter.runText(std::string("rd /s /q ") + tree + "\r\n");
        const bool left = fs::exists(fs::symlink_status(game / tree, ec));
        if ((level == 0 && left) || (level != 0 && err.str().size() == said))
            std::abort();
    }
    if (!fs::exists(game / "keep.txt") && batch.empty())
        std::abort();
    fs::current_path(root);
    removeLeft("c");
    fs::current_path(root);
    fs::create_directories(game);
    return 0;
}
