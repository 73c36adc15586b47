/*
 * Checks BigArchive and ArchivePath against archives that BigWriter builds in memory or saves to a
 * temporary folder. One sample layout serves the whole suite: tests list and read its entries,
 * look them up by path, open it from disk, and damage copies of it. BigWriter sets its positions,
 * such as dataAt, while it builds, so a test must build the archive before using them.
 */
#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"
#include "archive/BigArchive.h"

#include "BigWriter.h"
#include "HostileArchives.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace archive {
namespace {

using test::BigWriter;
using test::Hostile;
using test::hostileArchives;
using test::kLevel;
using test::kLibrary;
using test::largeFile;
using test::sampleWriter;

// An entry of this size makes inflate grow its buffer many times: it doubles from 64 KiB up to 2
// MiB, and the next step stops at this size instead of 4 MiB.
constexpr std::size_t kLarge = 3 * 1024 * 1024 + 17;

TEST(BigArchive, ListsEveryFileWithItsPathSizeAndCompressionAndReadsEachBack) {
    BigWriter writer = sampleWriter(kLarge);
    const BigArchive archive = BigArchive::fromBytes(writer.bytes(), "Mods.big");
    struct Expected {
        std::string path;
        std::string bytes;
        Compression compression;
    };
    // In the order of the archive's file list, which goes folder by folder from the root, not by
    // path; dataAt uses the same order.
    const std::vector<Expected> expected = {
        {"ReadMe.txt", "hello", Compression::Stored},
        {"empty.txt", "", Compression::Stored},
        {"Scripts\\Lib.lua", kLibrary, Compression::ZlibSmall},
        {"Art\\big.bin", largeFile(kLarge), Compression::ZlibLarge},
        {"Art\\nothing.z", "", Compression::ZlibSmall},
        {"LevelData\\Multiplayer\\Twin.level", kLevel, Compression::ZlibSmall},
    };
    ASSERT_EQ(archive.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ArchiveEntry& entry = archive.entries()[i];
        SCOPED_TRACE(expected[i].path);
        EXPECT_EQ(entry.path, expected[i].path);
        EXPECT_EQ(entry.compression, expected[i].compression);
        EXPECT_EQ(entry.fullSize, expected[i].bytes.size());
        EXPECT_EQ(entry.dataOffset, writer.dataAt[i]);
        EXPECT_EQ(archive.read(entry), expected[i].bytes);
    }
    // Entry 3 is Art\big.bin; keeping under half its size shows that its bytes were really
    // compressed.
    EXPECT_LT(archive.entries()[3].storedSize, archive.entries()[3].fullSize / 2);
}

TEST(BigArchive, FindsAPathIgnoringCaseWithEitherSeparator) {
    BigWriter writer = sampleWriter(kLarge);
    const BigArchive archive = BigArchive::fromBytes(writer.bytes(), "Mods.big");
    for (const char* path : {"leveldata/multiplayer/TWIN.LEVEL", "\\LevelData\\Multiplayer\\twin.level",
                             "/scripts\\lib.LUA"}) {
        SCOPED_TRACE(path);
        const ArchiveEntry* entry = archive.find(path);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(ArchivePath::same(entry->path, path));
    }
    // The whole path must match: leaving out a middle folder or the first one finds nothing.
    EXPECT_EQ(archive.find("LevelData\\Twin.level"), nullptr);
    EXPECT_EQ(archive.find("Multiplayer\\Twin.level"), nullptr);
    EXPECT_TRUE(ArchivePath::hasExtension("a\\B.LEVEL", ".level"));
    // The last six characters are "\level", whose key drops the separator and is "level", not
    // ".level".
    EXPECT_FALSE(ArchivePath::hasExtension("a\\level", ".level"));
    EXPECT_EQ(ArchivePath::fileName("a/b\\Twin.level"), "Twin.level");
}

TEST(BigArchive, ReadsAnArchiveFileOnDemandAndNamesAMissingOne) {
    platform::test::TempFolder folder;
    BigWriter writer = sampleWriter(kLarge);
    writer.save(folder.path() / "Mods.big");
    const BigArchive archive = BigArchive::open("Mods.big");
    EXPECT_EQ(archive.name(), "Mods.big");
    ASSERT_NE(archive.find("leveldata\\multiplayer\\twin.level"), nullptr);
    EXPECT_EQ(archive.read(*archive.find("leveldata\\multiplayer\\twin.level")), kLevel);
    EXPECT_EQ(archive.read(*archive.find("art\\big.bin")), largeFile(kLarge));
    try {
        BigArchive::open("Missing.big");
        FAIL() << "a missing archive was opened";
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file Missing.big");
    }
}

TEST(BigArchive, RefusesEachHostileArchiveNamingItAndTheEntry) {
    BigWriter writer = sampleWriter(kLarge);
    const std::string sample = writer.bytes();
    for (const Hostile& hostile : hostileArchives()) {
        SCOPED_TRACE(hostile.name);
        // Each case breaks a fresh copy, so damage does not add up.
        std::string bytes = sample;
        hostile.breakIt(bytes, writer);
        try {
            const BigArchive archive = BigArchive::fromBytes(bytes, "hostile.big");
            // A null readEntry means the archive must be refused while opening; otherwise it
            // opens, and reading that entry must throw.
            ASSERT_NE(hostile.readEntry, nullptr) << "listed";
            const ArchiveEntry* entry = archive.find(hostile.readEntry);
            ASSERT_NE(entry, nullptr);
            archive.read(*entry);
            ADD_FAILURE() << "read";
        } catch (const ArchiveError& error) {
            EXPECT_EQ(std::string(error.what()), hostile.message);
        }
    }
}

} // namespace
} // namespace archive
