// Whole batch texts run by wincmd in a scratch drive: cd, dir, rmdir, xcopy,
// echo and redirections really touch files there. Batches that start a program
// are skipped, since started programs are not the interpreter's to test.
//
// A batch can name any host path, so the libFuzzer build runs only inside the
// confinement `./dev fuzz` gives it (a read-only system with the scratch
// folder writable); the replay of the kept corpus runs anywhere, as those
// inputs stay in their drive.
#include "fuzz/FuzzSandbox.h"

#include "platform/TextFile.h"
#include "platform/interpreter/BatchInterpreter.h"
#include "platform/interpreter/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace fs = std::filesystem;

namespace {

bool startsAProgram(const std::string& text) {
    for (const std::string& line : platform::splitLines(text)) {
        std::string expanded = platform::wincmd::expandPercents(line, {"batch", "first"});
        std::transform(expanded.begin(), expanded.end(), expanded.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (expanded.find("start") != std::string::npos)
            return true;
    }
    return false;
}

// A small drive C: with a folder tree and a file, made anew for every batch.
void freshDrive(const fs::path& root) {
    fs::remove_all(root / "c");
    fs::create_directories(root / "c/Game/Data/sub");
    std::ofstream(root / "c/Game/Data/a.txt") << "a\r\n";
    std::ofstream(root / "c/Game/Data/sub/b.big") << "b";
    fs::create_directories(root / "prefix/dosdevices");
    if (!fs::is_symlink(root / "prefix/dosdevices/c:"))
        fs::create_directory_symlink("../../c", root / "prefix/dosdevices/c:");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
    if (!std::getenv("WINCMD_FUZZ_CONFINED")) {
        std::fputs("fuzz_batch_run runs only inside ./dev fuzz's confinement\n", stderr);
        std::abort();
    }
#endif
    static const fs::path root = [] {
        fuzzing::enterScratchFolder();
        const fs::path here = fs::current_path();
        setenv("WINEPREFIX", (here / "prefix").c_str(), 1);
        return here;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (startsAProgram(text))
        return 0;
    freshDrive(root);
    fs::current_path(root / "c/Game");
    std::ostringstream out;
    std::ostringstream err;
    platform::wincmd::Console console{&out, &err, [] { return std::optional<std::string>(); }};
    platform::wincmd::BatchInterpreter(console).runText(text, {"batch", "first"});
    fs::current_path(root);
    return 0;
}
