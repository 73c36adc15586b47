#pragma once

#include "archive/ArchiveEntry.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace archive::test {

// Writes small `.big` archives for tests: files in nested folders, each kept
// as it is or as one zlib stream. Where each table lies is kept, so a test can
// break one field and see the reader refuse it.
class BigWriter {
public:
    void add(std::string path, std::string bytes, Compression compression = Compression::Stored);

    // The archive's bytes; the offsets below are valid after this.
    std::string bytes();
    void save(const std::filesystem::path& file);

    // Absolute offsets into the bytes, for tests that break a field.
    static constexpr std::size_t kTableSizeAt = 172;
    static constexpr std::size_t kDataStartAt = 176;
    static constexpr std::size_t kSectionAt = 180;
    std::size_t tocAt = 0;
    std::size_t foldersAt = 0;
    std::size_t filesAt = 0;
    std::size_t namesAt = 0;
    std::size_t dataStart = 0;
    // The folders in the order written (the root first), and where each file's data begins.
    std::vector<std::string> folders;
    std::vector<std::size_t> dataAt;

private:
    struct File {
        std::string folder;
        std::string name;
        std::string bytes;
        Compression compression;
    };
    std::vector<File> files_;
};

// Little-endian writes into a byte string at an offset.
void put32(std::string& bytes, std::size_t at, std::uint32_t value);
void put16(std::string& bytes, std::size_t at, std::uint16_t value);

} // namespace archive::test
