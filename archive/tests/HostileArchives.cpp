#include "HostileArchives.h"

#include "archive/BigArchive.h"

namespace archive::test {

const std::string kLibrary = "function twin(x)\n  return x * 2\nend\n";
const std::string kLevel = "levelDesc = \"Twin\"\nmaxPlayers = 2\n";

std::string largeFile(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint32_t state = 1;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        state = state * 1103515245 + 12345;
        bytes[i] = static_cast<char>('a' + (state >> 16) % 4);
    }
    return bytes;
}

BigWriter sampleWriter(std::size_t largeBytes) {
    BigWriter writer;
    writer.add("ReadMe.txt", "hello");
    writer.add("empty.txt", "");
    writer.add("Scripts\\Lib.lua", kLibrary, Compression::ZlibSmall);
    writer.add("LevelData\\Multiplayer\\Twin.level", kLevel, Compression::ZlibSmall);
    writer.add("Art\\big.bin", largeFile(largeBytes), Compression::ZlibLarge);
    writer.add("Art\\nothing.z", "", Compression::ZlibSmall);
    return writer;
}

namespace {

void file32(std::string& bytes, const BigWriter& w, std::size_t file, std::size_t field, std::uint32_t value) {
    put32(bytes, w.filesAt + 20 * file + field, value);
}

} // namespace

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

} // namespace archive::test
