#pragma once

#include "archive/ArchiveEntry.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

// A Homeworld 2 `.big` archive (magic "_ARCHIVE", version 2). Opening reads
// the header and the tables only; an entry's bytes are read when asked for,
// so listing a large archive reads none of its data. Every offset, count,
// range and name is checked against the file: an archive that breaks one is
// refused with an ArchiveError naming it and, where it can, the entry.
class BigArchive {
public:
    // No entry is inflated beyond this, whatever it claims.
    static constexpr std::uint32_t kMaxEntryBytes = 256u * 1024 * 1024;
    // The tables of the largest archive the format can describe fit in this.
    static constexpr std::uint32_t kMaxTableBytes = 64u * 1024 * 1024;

    // The archive at `path`, a path as the program forms it (platform::hostPath).
    static BigArchive open(std::string_view path);
    // The archive at a host path; `shown` names it in messages.
    BigArchive(const std::filesystem::path& file, std::string shown);
    // An archive held in memory (fuzzing, tests).
    static BigArchive fromBytes(std::string bytes, std::string shown);

    BigArchive(BigArchive&&) noexcept;
    BigArchive& operator=(BigArchive&&) noexcept;
    ~BigArchive();

    const std::string& name() const { return shown_; }
    std::uint64_t fileSize() const { return size_; }
    // Every file of every table of contents, in the order the archive lists them.
    const std::vector<ArchiveEntry>& entries() const { return entries_; }
    // The entry a path names (ArchivePath rules), or null.
    const ArchiveEntry* find(std::string_view path) const;

    // The entry's bytes, inflated when compressed. Refused when the entry
    // claims more than `maxBytes`, or when its data does not give exactly
    // the size it claims.
    std::string read(const ArchiveEntry& entry, std::uint32_t maxBytes = kMaxEntryBytes) const;

private:
    class Source;
    BigArchive(std::unique_ptr<Source> source, std::string shown);

    void readTables();
    [[noreturn]] void refuse(const std::string& why) const;
    [[noreturn]] void refuse(const ArchiveEntry& entry, const std::string& why) const;
    std::string inflate(const ArchiveEntry& entry) const;

    std::unique_ptr<Source> source_;
    std::string shown_;
    std::uint64_t size_ = 0;
    std::vector<ArchiveEntry> entries_;
};

} // namespace archive
