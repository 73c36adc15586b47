// Listing folders and loading lists of 10,000 entries: the script and
// object-set lists at start-up and the launcher's mod list.
#include "core/ModList.h"

#include "platform/HostPath.h"
#include "platform/TextFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A folder of `count` files named like custom scripts, in no particular order.
struct Workspace {
    explicit Workspace(int count) {
        std::string pattern = (fs::temp_directory_path() / "hw2bench-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so it needs the string's own writable buffer; each
        // run gets a folder of its own.
        root = ::mkdtemp(pattern.data());
        fs::create_directories(root / "scripts");
        fs::create_directories(root / "game/data");
        std::string modlist;
        for (int i = 0; i < count; ++i) {
            // Multiplying by a prime visits every number below count once, out of order, unless
            // count is a multiple of 7919: with 10000, i = 1 gives 7919 and i = 2 gives 5838. The
            // int product fits up to a count of about 271,000.
            const std::string name = "Script_" + std::to_string((i * 7919) % count);
            // The unnamed stream creates an empty file and closes it at once. Odd i gives .txt, so
            // 5000 of 10,000 files match the listing's pattern.
            std::ofstream(root / "scripts" / (name + (i % 2 ? ".txt" : ".obx")));
            modlist += "mod_" + std::to_string(i) + ".big\r\n";
        }
        std::ofstream(root / "game/data/modlist.txt", std::ios::binary) << modlist;
    }
    ~Workspace() { fs::remove_all(root); }
    fs::path root;
};

void ListScriptsFolder(benchmark::State& state) {
    // Built before the loop, so creating the files is not timed.
    Workspace workspace(static_cast<int>(state.range(0)));
    const std::string folder = (workspace.root / "scripts").string();
    for (auto _ : state) {
        auto names = platform::listFolder(folder, "*.txt");
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(ListScriptsFolder)->Arg(10000)->Unit(benchmark::kMillisecond);

void LoadModList(benchmark::State& state) {
    Workspace workspace(static_cast<int>(state.range(0)));
    const std::string gameFolder = (workspace.root / "game").string() + "/";
    for (auto _ : state) {
        // A new list per pass keeps entries from an earlier load out of the measurement.
        modgate::ModList list;
        list.loadIfExists(gameFolder);
        benchmark::DoNotOptimize(list.entries());
    }
}
BENCHMARK(LoadModList)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
