/*
 * Reads a .big archive in two stages: construction checks the header and tables and builds the
 * list of entries, and read later fetches one entry's bytes, through inflate when they are
 * compressed. Source hides whether the bytes come from a file or from memory; it leaves bounds to
 * its callers, so readTables checks each entry's range against size_ before listing it. Failed
 * checks end in refuse, which throws, so a constructor that returns leaves a fully listed archive.
 */
#include "archive/BigArchive.h"

#include "archive/ArchiveError.h"
#include "archive/ArchivePath.h"

#include "platform/HostPath.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>

namespace archive {
namespace {

// Sizes of the header, of the section of four list records that opens the tables, and of one
// record in each list. The offsets read below lie inside these sizes, so a record that fits its
// list can be read whole.
constexpr std::uint64_t kHeaderBytes = 180;
constexpr std::uint64_t kSectionBytes = 24;
constexpr std::uint64_t kTocBytes = 138;
constexpr std::uint64_t kFolderBytes = 12;
constexpr std::uint64_t kFileBytes = 20;
constexpr std::size_t kChunkBytes = 64 * 1024;

// Little-endian. The bytes are taken as unsigned, since a negative char would spread its sign over
// the higher bits, and the top byte is cast before its shift to keep it out of an int's sign bit.
// The caller makes sure four bytes exist at `at`.
std::uint32_t u32(std::string_view bytes, std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint16_t u16(std::string_view bytes, std::size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text.size() > 200 ? text.substr(0, 200) : text) + (text.size() > 200 ? "...\"" : "\"");
}

// Digits come out lowest first and are put in front: 48 gives 0, then 3, so "0x30". The do loop
// makes zero "0x0" rather than a bare prefix.
std::string hex(std::uint32_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    return "0x" + text;
}

} // namespace

const char* compressionName(Compression compression) {
    return compression == Compression::Stored ? "stored" : "zlib";
}

// Where the archive's bytes come from: the file, read a piece at a time, or memory.
class BigArchive::Source {
public:
    explicit Source(const std::filesystem::path& file) : file_(file, std::ios::binary) {}
    explicit Source(std::string bytes) : bytes_(std::move(bytes)), inMemory_(true) {}

    bool opened() const { return inMemory_ || file_.is_open(); }
    // A failed tellg gives -1, which becomes size 0, and readTables then refuses the archive as
    // too short.
    std::uint64_t size() {
        if (inMemory_)
            return bytes_.size();
        file_.seekg(0, std::ios::end);
        const auto end = file_.tellg();
        return end < 0 ? 0 : static_cast<std::uint64_t>(end);
    }
    // Reads `length` bytes at `offset`, the caller having bounded both by the size.
    bool read(std::uint64_t offset, std::size_t length, char* into) {
        if (inMemory_) {
            std::memcpy(into, bytes_.data() + offset, length);
            return true;
        }
        // A read that ran short leaves the stream failed, and seekg would then do nothing;
        // clearing first lets later reads work.
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        file_.read(into, static_cast<std::streamsize>(length));
        return file_.gcount() == static_cast<std::streamsize>(length);
    }

private:
    std::ifstream file_;
    std::string bytes_;
    bool inMemory_ = false;
};

BigArchive BigArchive::open(std::string_view path) { return BigArchive(platform::hostPath(path), std::string(path)); }

BigArchive::BigArchive(const std::filesystem::path& file, std::string shown) : shown_(std::move(shown)) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed))
        throw ArchiveError("Cannot open file " + shown_);
    source_ = std::make_unique<Source>(file);
    if (!source_->opened())
        throw ArchiveError("Cannot open file " + shown_);
    readTables();
}

BigArchive::BigArchive(std::unique_ptr<Source> source, std::string shown)
    : source_(std::move(source)), shown_(std::move(shown)) {
    readTables();
}

BigArchive BigArchive::fromBytes(std::string bytes, std::string shown) {
    return BigArchive(std::make_unique<Source>(std::move(bytes)), std::move(shown));
}

// Defaulted here, where Source is a complete type, because unique_ptr needs that to delete it.
BigArchive::BigArchive(BigArchive&&) noexcept = default;
BigArchive& BigArchive::operator=(BigArchive&&) noexcept = default;
BigArchive::~BigArchive() = default;

void BigArchive::refuse(const std::string& why) const { throw ArchiveError(shown_ + ": " + why); }

void BigArchive::refuse(const ArchiveEntry& entry, const std::string& why) const {
    throw ArchiveError(shown_ + ": the entry " + inQuotes(entry.path) + " " + why);
}

// Works from the outside in: header, size of the tables, the four lists, then each table of
// contents and its folders down to the files. Each step relies on bounds proved before it, so the
// checks cannot be reordered freely. entries_ is filled at the very end, once everything has
// passed.
void BigArchive::readTables() {
    size_ = source_->size();
    if (size_ < kHeaderBytes + kSectionBytes)
        refuse("is not a .big archive: it has only " + std::to_string(size_) + " bytes");
    std::string header(kHeaderBytes, '\0');
    if (!source_->read(0, header.size(), header.data()))
        refuse("cannot be read");
    if (header.compare(0, 8, "_ARCHIVE") != 0)
        refuse("is not a .big archive: it does not start with _ARCHIVE");
    if (const std::uint32_t version = u32(header, 8); version != 2)
        refuse("is a .big archive of version " + std::to_string(version) + "; only version 2 is read");
    const std::uint64_t tableBytes = u32(header, 172);
    const std::uint64_t dataStart = u32(header, 176);
    if (tableBytes < kSectionBytes || tableBytes > kMaxTableBytes)
        refuse("its tables claim " + std::to_string(tableBytes) + " bytes, which no archive has");
    if (kHeaderBytes + tableBytes > size_)
        refuse("its tables end past the end of the file");
    if (dataStart < kHeaderBytes + tableBytes || dataStart > size_)
        refuse("its file data starts at byte " + std::to_string(dataStart) + ", outside the file after its tables");

    std::string tables(tableBytes, '\0');
    if (!source_->read(kHeaderBytes, tables.size(), tables.data()))
        refuse("cannot be read");
    struct List {
        std::uint64_t offset;
        std::uint32_t count;
    };
    List lists[4];
    const char* listNames[4] = {"tables of contents", "folders", "files", "names"};
    // Names vary in length, so their record size is 0 and the check below bounds just the list's
    // offset; nameAt checks each name.
    const std::uint64_t entryBytes[4] = {kTocBytes, kFolderBytes, kFileBytes, 0};
    for (int i = 0; i < 4; ++i) {
        // Each list record is 6 bytes, a 32-bit offset and a 16-bit count, so the record for
        // files, i = 2, starts at byte 12. Offsets count from the start of the tables, not of the
        // file.
        lists[i] = {u32(tables, 6 * i), u16(tables, 6 * i + 4)};
        if (lists[i].offset + lists[i].count * entryBytes[i] > tableBytes)
            refuse(std::string("its list of ") + listNames[i] + " runs past the end of its tables");
    }
    const List& tocs = lists[0];
    const List& folders = lists[1];
    const List& files = lists[2];
    const List& names = lists[3];

    // A name ends with a zero byte inside the name list.
    const auto nameAt = [&](std::uint32_t offset, const std::string& whose) -> std::string_view {
        const std::uint64_t at = names.offset + offset;
        // names.offset is at most tableBytes by the check above, so the subtraction cannot go
        // below zero.
        if (offset >= tableBytes - names.offset)
            refuse(whose + " has its name outside the list of names");
        const auto end = tables.find('\0', at);
        if (end == std::string::npos)
            refuse(whose + " has a name without its end");
        return std::string_view(tables).substr(at, end - at);
    };

    std::vector<char> visited(folders.count, 0);
    // Indexed by the file's place in the list, so entries keep the archive's order whatever order
    // folders are walked in, and a filled slot reveals a file claimed twice.
    std::vector<std::optional<ArchiveEntry>> found(files.count);
    for (std::uint32_t t = 0; t < tocs.count; ++t) {
        // The record's five 16-bit numbers follow its first 128 bytes and fill its 138. Ranges
        // stop before their end: first 2 and end 5 own 2, 3 and 4.
        const std::size_t toc = tocs.offset + t * kTocBytes + 128;
        const std::uint32_t firstFolder = u16(tables, toc), endFolder = u16(tables, toc + 2);
        const std::uint32_t firstFile = u16(tables, toc + 4), endFile = u16(tables, toc + 6);
        const std::uint32_t start = u16(tables, toc + 8);
        const std::string whose = "table of contents " + std::to_string(t + 1);
        if (firstFolder > endFolder || endFolder > folders.count || firstFile > endFile || endFile > files.count)
            refuse("its " + whose + " owns folders or files outside its lists");
        if (firstFolder == endFolder)
            continue;
        if (start < firstFolder || start >= endFolder)
            refuse("its " + whose + " starts at a folder it does not own");
        // Each folder is entered once, from its parent: a range that reaches a
        // folder entered before loops, and is refused rather than walked.
        std::vector<std::uint32_t> pending{start};
        visited[start] = 1;
        while (!pending.empty()) {
            const std::uint32_t index = pending.back();
            pending.pop_back();
            const std::size_t at = folders.offset + index * kFolderBytes;
            const std::string_view folder = nameAt(u32(tables, at), "folder " + std::to_string(index + 1));
            const std::string folderWhose = "the folder " + inQuotes(folder);
            const std::uint32_t firstSub = u16(tables, at + 4), endSub = u16(tables, at + 6);
            const std::uint32_t firstOwn = u16(tables, at + 8), endOwn = u16(tables, at + 10);
            // endSub is at most endFolder, and that at most folders.count, so the loop below stays
            // inside `visited`; the next check does the same for `found`.
            if (firstSub > endSub || firstSub < firstFolder || endSub > endFolder)
                refuse(folderWhose + " has subfolders outside its table of contents");
            if (firstOwn > endOwn || firstOwn < firstFile || endOwn > endFile)
                refuse(folderWhose + " has files outside its table of contents");
            for (std::uint32_t sub = firstSub; sub < endSub; ++sub) {
                // Folders are marked when queued, not when taken out, so a range that includes its
                // own folder is caught here too.
                if (visited[sub])
                    refuse(folderWhose + " has subfolders that loop back to a folder listed before");
                visited[sub] = 1;
                pending.push_back(sub);
            }
            for (std::uint32_t file = firstOwn; file < endOwn; ++file) {
                const std::size_t fileAt = files.offset + file * kFileBytes;
                const std::string_view name =
                    nameAt(u32(tables, fileAt), "file " + std::to_string(file + 1) + " of " + folderWhose);
                ArchiveEntry entry;
                // The folder's name is taken as its whole path from the root, so no parent names
                // are added. An empty one gets no separator. The path is set first because the
                // refusals below quote it.
                entry.path = folder.empty() ? std::string(name) : std::string(folder) + "\\" + std::string(name);
                if (found[file])
                    refuse(entry, "is listed in two folders");
                const std::uint32_t flags = u32(tables, fileAt + 4);
                // Checked before the cast, so the enum holds one of its three named values and
                // read can treat whatever is not Stored as zlib.
                if (flags != 0x00 && flags != 0x10 && flags != 0x20)
                    refuse(entry, "is kept in a way the game does not write (" + hex(flags) + ")");
                entry.compression = static_cast<Compression>(flags);
                entry.dataOffset = dataStart + u32(tables, fileAt + 8);
                entry.storedSize = u32(tables, fileAt + 12);
                entry.fullSize = u32(tables, fileAt + 16);
                if (name.empty())
                    refuse(entry, "has no name");
                if (entry.dataOffset + entry.storedSize > size_)
                    refuse(entry, "has its data past the end of the archive");
                if (entry.compression == Compression::Stored && entry.storedSize != entry.fullSize)
                    refuse(entry, "is stored as it is, yet claims " + std::to_string(entry.fullSize) +
                                      " bytes where it keeps " + std::to_string(entry.storedSize));
                found[file] = std::move(entry);
            }
        }
    }
    for (auto& entry : found)
        if (entry)
            entries_.push_back(std::move(*entry));
}

// Folds the wanted path once and compares each entry with it in turn. When two entries share a
// path, the first in the list wins. The pointer is into entries_, so it lives no longer than that
// vector's contents.
const ArchiveEntry* BigArchive::find(std::string_view path) const {
    const std::string key = ArchivePath::key(path);
    for (const ArchiveEntry& entry : entries_)
        if (ArchivePath::hasKey(entry.path, key))
            return &entry;
    return nullptr;
}

std::string BigArchive::read(const ArchiveEntry& entry, std::uint32_t maxBytes) const {
    if (entry.fullSize > maxBytes)
        refuse(entry, "holds " + std::to_string(entry.fullSize) + " bytes, more than the " +
                          std::to_string(maxBytes) + " an entry is read up to");
    // The entry is the caller's and may not come from this archive's list, so its range is checked
    // again; Source would not.
    if (entry.dataOffset + entry.storedSize > size_)
        refuse(entry, "has its data past the end of the archive");
    if (entry.compression != Compression::Stored)
        return inflate(entry);
    std::string bytes(entry.storedSize, '\0');
    if (!source_->read(entry.dataOffset, bytes.size(), bytes.data()))
        refuse(entry, "cannot be read");
    return bytes;
}

// Inflates a piece of the stream at a time into a text that grows only as far
// as the entry claims: one byte more than it claims is a lie, and is refused.
std::string BigArchive::inflate(const ArchiveEntry& entry) const {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        refuse(entry, "cannot be inflated: zlib cannot start");
    // Releases zlib's state on every way out, including the throws in refuse; declared after
    // inflateInit so that it runs for a started stream.
    struct End {
        z_stream& stream;
        ~End() { inflateEnd(&stream); }
    } end{stream};

    std::string out;
    // Memory follows the data rather than the claim: the buffer starts at up to 64 KiB and doubles
    // when full, capped at fullSize. An entry of 100 KiB goes from 64 KiB straight to 100 KiB.
    out.resize(std::min<std::size_t>(entry.fullSize, kChunkBytes));
    std::string in(std::min<std::size_t>(entry.storedSize, kChunkBytes), '\0');
    char beyond = 0;
    std::uint64_t readSoFar = 0;
    for (;;) {
        // Refills when zlib has used the whole piece. The last piece may be shorter: 70000 stored
        // bytes are read as 65536 and then 4464.
        if (stream.avail_in == 0 && readSoFar < entry.storedSize) {
            const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(in.size(), entry.storedSize - readSoFar));
            if (!source_->read(entry.dataOffset + readSoFar, piece, in.data()))
                refuse(entry, "cannot be read");
            readSoFar += piece;
            stream.next_in = reinterpret_cast<Bytef*>(in.data());
            stream.avail_in = static_cast<uInt>(piece);
        }
        const std::size_t produced = stream.total_out;
        if (produced == out.size() && out.size() < entry.fullSize)
            out.resize(std::min<std::size_t>(entry.fullSize, out.size() * 2));
        // Once fullSize bytes are out, or when fullSize is 0, zlib gets the single byte `beyond`:
        // room to go on to the stream's end, and a way to notice output past the claim.
        if (produced < out.size()) {
            stream.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
            stream.avail_out = static_cast<uInt>(out.size() - produced);
        } else {
            stream.next_out = reinterpret_cast<Bytef*>(&beyond);
            stream.avail_out = 1;
        }
        // The :: picks zlib's function; the bare name would find this class's own inflate.
        const int status = ::inflate(&stream, Z_NO_FLUSH);
        // Comes before the end test, so a stream that ends after one byte too many is still
        // refused.
        if (stream.total_out > entry.fullSize)
            refuse(entry, "inflates to more than the " + std::to_string(entry.fullSize) + " bytes it claims");
        if (status == Z_STREAM_END)
            break;
        if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_STREAM_ERROR || status == Z_MEM_ERROR)
            refuse(entry, std::string("is not a readable zlib stream") + (stream.msg ? std::string(": ") + stream.msg : ""));
        // No progress is possible only when the input is used up.
        if (status == Z_BUF_ERROR && stream.avail_in == 0 && readSoFar == entry.storedSize)
            refuse(entry, "ends before its zlib stream does");
    }
    // When the two are equal, `out` has exactly that length as well, since it grows only when full
    // and never past fullSize; no trimming is needed.
    if (stream.total_out != entry.fullSize)
        refuse(entry, "inflates to " + std::to_string(stream.total_out) + " bytes, not the " +
                          std::to_string(entry.fullSize) + " it claims");
    return out;
}

} // namespace archive
