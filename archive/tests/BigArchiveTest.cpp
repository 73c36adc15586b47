#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"
#include "archive/BigArchive.h"

#include "BigWriter.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace archive {
namespace {

using test::BigWriter;
using test::put16;
using test::put32;

const std::string kLibrary = "function twin(x)\n  return x * 2\nend\n";
const std::string kLevel = "levelDesc = \"Twin\"\nmaxPlayers = 2\n";

// A few MB that compress well but not to nothing.
std::string largeFile() {
    std::string bytes(3 * 1024 * 1024 + 17, '\0');
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1103515245 + 12345;
        bytes[i] = static_cast<char>('a' + (state >> 16) % 4);
    }
    return bytes;
}

// File indices as written: the root's files, then each folder's, breadth first:
// 0 ReadMe.txt, 1 empty.txt, 2 Scripts\Lib.lua, 3 Art\big.bin, 4 Art\nothing.z,
// 5 LevelData\Multiplayer\Twin.level.
BigWriter sampleWriter() {
    BigWriter writer;
    writer.add("ReadMe.txt", "hello");
    writer.add("empty.txt", "");
    writer.add("Scripts\\Lib.lua", kLibrary, Compression::ZlibSmall);
    writer.add("LevelData\\Multiplayer\\Twin.level", kLevel, Compression::ZlibSmall);
    writer.add("Art\\big.bin", largeFile(), Compression::ZlibLarge);
    writer.add("Art\\nothing.z", "", Compression::ZlibSmall);
    return writer;
}

TEST(BigArchive, ListsEveryFileWithItsPathSizeAndCompressionAndReadsEachBack) {
    BigWriter writer = sampleWriter();
    const BigArchive archive = BigArchive::fromBytes(writer.bytes(), "Mods.big");
    struct Expected {
        std::string path;
        std::string bytes;
        Compression compression;
    };
    const std::vector<Expected> expected = {
        {"ReadMe.txt", "hello", Compression::Stored},
        {"empty.txt", "", Compression::Stored},
        {"Scripts\\Lib.lua", kLibrary, Compression::ZlibSmall},
        {"Art\\big.bin", largeFile(), Compression::ZlibLarge},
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
    EXPECT_LT(archive.entries()[3].storedSize, archive.entries()[3].fullSize / 2);
}

TEST(BigArchive, FindsAPathIgnoringCaseWithEitherSeparator) {
    BigWriter writer = sampleWriter();
    const BigArchive archive = BigArchive::fromBytes(writer.bytes(), "Mods.big");
    for (const char* path : {"leveldata/multiplayer/TWIN.LEVEL", "\\LevelData\\Multiplayer\\twin.level",
                             "/scripts\\lib.LUA"}) {
        SCOPED_TRACE(path);
        const ArchiveEntry* entry = archive.find(path);
        ASSERT_NE(entry, nullptr);
        EXPECT_TRUE(ArchivePath::same(entry->path, path));
    }
    EXPECT_EQ(archive.find("LevelData\\Twin.level"), nullptr);
    EXPECT_EQ(archive.find("Multiplayer\\Twin.level"), nullptr);
    EXPECT_TRUE(ArchivePath::hasExtension("a\\B.LEVEL", ".level"));
    EXPECT_FALSE(ArchivePath::hasExtension("a\\level", ".level"));
    EXPECT_EQ(ArchivePath::fileName("a/b\\Twin.level"), "Twin.level");
}

TEST(BigArchive, ReadsAnArchiveFileOnDemandAndNamesAMissingOne) {
    platform::test::TempFolder folder;
    BigWriter writer = sampleWriter();
    writer.save(folder.path() / "Mods.big");
    const BigArchive archive = BigArchive::open("Mods.big");
    EXPECT_EQ(archive.name(), "Mods.big");
    ASSERT_NE(archive.find("leveldata\\multiplayer\\twin.level"), nullptr);
    EXPECT_EQ(archive.read(*archive.find("leveldata\\multiplayer\\twin.level")), kLevel);
    EXPECT_EQ(archive.read(*archive.find("art\\big.bin")), largeFile());
    try {
        BigArchive::open("Missing.big");
        FAIL() << "a missing archive was opened";
    } catch (const ArchiveError& error) {
        EXPECT_STREQ(error.what(), "Cannot open file Missing.big");
    }
}

// Each case breaks one field of the sample archive; the reader must refuse it
// with a message naming the archive (and the entry, when there is one).
struct Hostile {
    const char* name;
    std::function<void(std::string&, const BigWriter&)> breakIt;
    const char* message;
    // The refusal comes when this entry is read, not when the archive is listed.
    const char* readEntry = nullptr;
};

void file32(std::string& bytes, const BigWriter& w, std::size_t file, std::size_t field, std::uint32_t value) {
    put32(bytes, w.filesAt + 20 * file + field, value);
}

const std::vector<Hostile>& hostileArchives() {
    static const std::vector<Hostile> cases = {
        {"too short", [](std::string& b, const BigWriter&) { b.resize(100); },
         "hostile.big: is not a .big archive: it has only 100 bytes"},
        {"no magic", [](std::string& b, const BigWriter&) { b[0] = 'X'; },
         "hostile.big: is not a .big archive: it does not start with _ARCHIVE"},
        {"other version", [](std::string& b, const BigWriter&) { put32(b, 8, 3); },
         "hostile.big: is a .big archive of version 3; only version 2 is read"},
        {"tables past the end",
         [](std::string& b, const BigWriter&) { put32(b, BigWriter::kTableSizeAt, static_cast<std::uint32_t>(b.size())); },
         "hostile.big: its tables end past the end of the file"},
        {"tables beyond any archive",
         [](std::string& b, const BigWriter&) { put32(b, BigWriter::kTableSizeAt, 0xFFFFFFF0u); },
         "hostile.big: its tables claim 4294967280 bytes, which no archive has"},
        {"data start outside",
         [](std::string& b, const BigWriter&) { put32(b, BigWriter::kDataStartAt, 0xFFFFFFFFu); },
         "hostile.big: its file data starts at byte 4294967295, outside the file after its tables"},
        {"folder list past the tables",
         [](std::string& b, const BigWriter&) { put16(b, BigWriter::kSectionAt + 10, 0xFFFF); },
         "hostile.big: its list of folders runs past the end of its tables"},
        {"contents owning folders outside the list",
         [](std::string& b, const BigWriter& w) { put16(b, w.tocAt + 130, 200); },
         "hostile.big: its table of contents 1 owns folders or files outside its lists"},
        {"contents starting outside its folders",
         [](std::string& b, const BigWriter& w) { put16(b, w.tocAt + 136, 7); },
         "hostile.big: its table of contents 1 starts at a folder it does not own"},
        {"subfolders looping",
         [](std::string& b, const BigWriter& w) {
             put16(b, w.foldersAt + 12 * 1 + 4, 0);
             put16(b, w.foldersAt + 12 * 1 + 6, 1);
         },
         "hostile.big: the folder \"Scripts\" has subfolders that loop back to a folder listed before"},
        {"subfolders outside",
         [](std::string& b, const BigWriter& w) { put16(b, w.foldersAt + 6, 6); },
         "hostile.big: the folder \"\" has subfolders outside its table of contents"},
        {"files outside",
         [](std::string& b, const BigWriter& w) { put16(b, w.foldersAt + 12 * 3 + 10, 9); },
         "hostile.big: the folder \"Art\" has files outside its table of contents"},
        {"a file in two folders",
         [](std::string& b, const BigWriter& w) {
             put16(b, w.foldersAt + 12 * 1 + 8, 0);
             put16(b, w.foldersAt + 12 * 1 + 10, 1);
         },
         "hostile.big: the entry \"Scripts\\ReadMe.txt\" is listed in two folders"},
        {"name outside the list", [](std::string& b, const BigWriter& w) { file32(b, w, 2, 0, 0x7FFFFFFF); },
         "hostile.big: file 3 of the folder \"Scripts\" has its name outside the list of names"},
        {"name without its end", [](std::string& b, const BigWriter& w) { b[w.dataStart - 1] = 'x'; },
         "hostile.big: file 6 of the folder \"LevelData\\Multiplayer\" has a name without its end"},
        {"unknown compression", [](std::string& b, const BigWriter& w) { file32(b, w, 0, 4, 0x30); },
         "hostile.big: the entry \"ReadMe.txt\" is kept in a way the game does not write (0x30)"},
        {"data past the end", [](std::string& b, const BigWriter& w) { file32(b, w, 3, 8, 0xFFFFFF00u); },
         "hostile.big: the entry \"Art\\big.bin\" has its data past the end of the archive"},
        {"stored sizes differing", [](std::string& b, const BigWriter& w) { file32(b, w, 0, 16, 6); },
         "hostile.big: the entry \"ReadMe.txt\" is stored as it is, yet claims 6 bytes where it keeps 5"},
        {"inflating to more than claimed",
         [](std::string& b, const BigWriter& w) { file32(b, w, 5, 16, static_cast<std::uint32_t>(kLevel.size() - 1)); },
         "hostile.big: the entry \"LevelData\\Multiplayer\\Twin.level\" inflates to more than the 33 bytes it claims",
         "LevelData\\Multiplayer\\Twin.level"},
        {"inflating to less than claimed",
         [](std::string& b, const BigWriter& w) { file32(b, w, 2, 16, 1000); },
         "hostile.big: the entry \"Scripts\\Lib.lua\" inflates to 36 bytes, not the 1000 it claims",
         "Scripts\\Lib.lua"},
        {"corrupt zlib stream", [](std::string& b, const BigWriter& w) { b[w.dataAt[2]] = 0x11; },
         "hostile.big: the entry \"Scripts\\Lib.lua\" is not a readable zlib stream: incorrect header check",
         "Scripts\\Lib.lua"},
        {"zlib stream cut short",
         [](std::string& b, const BigWriter& w) { file32(b, w, 3, 12, 1000); },
         "hostile.big: the entry \"Art\\big.bin\" ends before its zlib stream does", "Art\\big.bin"},
        {"an entry larger than any read",
         [](std::string& b, const BigWriter& w) { file32(b, w, 4, 16, BigArchive::kMaxEntryBytes + 1); },
         "hostile.big: the entry \"Art\\nothing.z\" holds 268435457 bytes, more than the 268435456 an entry is "
         "read up to",
         "Art\\nothing.z"},
    };
    return cases;
}

TEST(BigArchive, RefusesEachHostileArchiveNamingItAndTheEntry) {
    BigWriter writer = sampleWriter();
    const std::string sample = writer.bytes();
    for (const Hostile& hostile : hostileArchives()) {
        SCOPED_TRACE(hostile.name);
        std::string bytes = sample;
        hostile.breakIt(bytes, writer);
        try {
            const BigArchive archive = BigArchive::fromBytes(bytes, "hostile.big");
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
