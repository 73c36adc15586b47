// A mod archive of 20,000 entries padded to 1 GB: listing it (header and
// tables only) and reading one entry from it. Peak memory is reported as
// counters: had listing read the data, the peak would pass 1 GB.
#include "archive/BigArchive.h"
#include "archive/tests/BigWriter.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 20000;
constexpr std::uint64_t kPaddedBytes = 1ull << 30;

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// Scripts in 100 folders, every other one compressed; the last entry is made
// to hold the rest of a sparse 1 GB file.
struct BigFile {
    BigFile() {
        std::string pattern = (fs::temp_directory_path() / "hw2bench-XXXXXX").string();
        root = ::mkdtemp(pattern.data());
        path = root / "Huge.big";
        archive::test::BigWriter writer;
        for (int i = 0; i < kEntries; ++i)
            writer.add("Scripts\\Folder" + std::to_string(i % 100) + "\\Script" + std::to_string(i) + ".lua",
                       "-- script " + std::to_string(i) + "\n" + std::string(200, 'x'),
                       i % 2 ? archive::Compression::ZlibSmall : archive::Compression::Stored);
        writer.add("Movies\\intro.bin", "");
        std::string bytes = writer.bytes();
        const std::size_t last = writer.dataAt.size() - 1;
        const auto padding = static_cast<std::uint32_t>(kPaddedBytes - writer.dataAt[last]);
        archive::test::put32(bytes, writer.filesAt + 20 * last + 12, padding);
        archive::test::put32(bytes, writer.filesAt + 20 * last + 16, padding);
        writer.save(path);
        fs::resize_file(path, kPaddedBytes);
        writtenPeak = peakMegabytes();
    }
    ~BigFile() { fs::remove_all(root); }
    fs::path root;
    fs::path path;
    double writtenPeak = 0;
};

BigFile& bigFile() {
    static BigFile file;
    return file;
}

void ListArchive(benchmark::State& state) {
    BigFile& file = bigFile();
    std::size_t entries = 0;
    for (auto _ : state) {
        const archive::BigArchive big(file.path, "Huge.big");
        entries = big.entries().size();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(file.path)) / (1024 * 1024);
    state.counters["peak_MB_before"] = file.writtenPeak;
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(ListArchive)->Unit(benchmark::kMillisecond);

void ReadOneEntry(benchmark::State& state) {
    BigFile& file = bigFile();
    const archive::BigArchive big(file.path, "Huge.big");
    std::size_t bytes = 0;
    for (auto _ : state) {
        const archive::ArchiveEntry* entry = big.find("scripts/folder77/script12377.lua");
        bytes = big.read(*entry).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(ReadOneEntry)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
