/*
 * Builds .big archives for tests, in the layout BigArchive reads. add collects files; bytes()
 * derives the folder tree from their paths, orders folders and files so that each folder's
 * children form one range, then writes header, tables and data. An index into `folders` or
 * `ordered` is also the index in the archive's own list. bytes() also records where the parts
 * ended up, for callers that patch the result, and starts afresh on each call.
 */
#include "BigWriter.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace archive::test {

// Overwrites four bytes that must already exist, lowest first: 260 becomes 4, 1, 0, 0.
void put32(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void put16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

namespace {

// Makes room at the end first, since put32 does not grow the string.
void append32(std::string& bytes, std::uint32_t value) {
    bytes.append(4, '\0');
    put32(bytes, bytes.size() - 4, value);
}

void append16(std::string& bytes, std::uint16_t value) {
    bytes.append(2, '\0');
    put16(bytes, bytes.size() - 2, value);
}

// "LevelData\Multiplayer" gives "LevelData", and that gives the empty root, which ends the climb
// in bytes().
std::string parentOf(const std::string& folder) {
    const auto slash = folder.rfind('\\');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

// compressBound gives room for the worst case; compress2 then sets `size` to the bytes used, and
// the rest is cut off. Empty input still gives a stream of a few bytes.
std::string deflated(const std::string& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  static_cast<uLong>(bytes.size()), Z_BEST_SPEED) != Z_OK)
        throw std::runtime_error("zlib cannot compress");
    out.resize(size);
    return out;
}

} // namespace

void BigWriter::add(std::string path, std::string bytes, Compression compression) {
    const auto slash = path.rfind('\\');
    File file;
    file.folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    file.name = slash == std::string::npos ? path : path.substr(slash + 1);
    file.bytes = std::move(bytes);
    file.compression = compression;
    files_.push_back(std::move(file));
}

std::string BigWriter::bytes() {
    // Every folder and its parents; children of one folder are written side by
    // side (breadth first), so each folder's subfolders and files are one range.
    std::map<std::string, std::vector<std::string>> children;
    children[""];
    for (const File& file : files_)
        for (std::string folder = file.folder; !folder.empty(); folder = parentOf(folder)) {
            // A folder with several files below it is met more than once, but must be listed once
            // under its parent.
            auto& siblings = children[parentOf(folder)];
            if (std::find(siblings.begin(), siblings.end(), folder) == siblings.end())
                siblings.push_back(folder);
            children[folder];
        }
    folders = {""};
    // `folders` grows while it is walked, so an index is used instead of iterators, which
    // push_back could invalidate.
    for (std::size_t i = 0; i < folders.size(); ++i)
        for (const std::string& child : children[folders[i]])
            folders.push_back(child);

    std::vector<const File*> ordered;
    std::vector<std::pair<std::size_t, std::size_t>> fileRanges;
    for (const std::string& folder : folders) {
        const std::size_t first = ordered.size();
        for (const File& file : files_)
            if (file.folder == folder)
                ordered.push_back(&file);
        fileRanges.emplace_back(first, ordered.size());
    }

    std::string names;
    std::vector<std::uint32_t> folderNames;
    // Offsets count from the start of the names: the root's empty name takes one zero byte at 0,
    // so the next name starts at 1.
    for (const std::string& folder : folders) {
        folderNames.push_back(static_cast<std::uint32_t>(names.size()));
        names += folder + '\0';
    }
    std::vector<std::uint32_t> fileNames;
    for (const File* file : ordered) {
        fileNames.push_back(static_cast<std::uint32_t>(names.size()));
        names += file->name + '\0';
    }

    std::string data;
    std::vector<std::string> stored;
    dataAt.clear();
    std::vector<std::uint32_t> offsets;
    for (const File* file : ordered) {
        // Each file's data follows 264 bytes holding its name, a 32-bit number and the CRC of its
        // uncompressed bytes. The offset recorded is the one after them, so BigArchive does not
        // read them.
        std::string header(264, '\0');
        std::copy_n(file->name.begin(), std::min<std::size_t>(file->name.size(), 255), header.begin());
        put32(header, 256, 0x40000000);
        put32(header, 260, crc32(0, reinterpret_cast<const Bytef*>(file->bytes.data()),
                                 static_cast<uInt>(file->bytes.size())));
        data += header;
        offsets.push_back(static_cast<std::uint32_t>(data.size()));
        stored.push_back(file->compression == Compression::Stored ? file->bytes : deflated(file->bytes));
        data += stored.back();
    }

    // The first 24 bytes stay zero until the lists' offsets are known, and are filled in last.
    std::string tables(24, '\0');
    std::string toc(128, '\0');
    std::copy_n("Data", 4, toc.begin());
    std::copy_n("TestData", 8, toc.begin() + 64);
    tables += toc;
    // Folders 0 up to their count, files 0 up to theirs, and start folder 0, the root.
    append16(tables, 0);
    append16(tables, static_cast<std::uint16_t>(folders.size()));
    append16(tables, 0);
    append16(tables, static_cast<std::uint16_t>(ordered.size()));
    append16(tables, 0);
    const std::size_t folderList = tables.size();
    for (std::size_t i = 0; i < folders.size(); ++i) {
        // Subfolders of folder i follow all folders up to it, breadth first.
        std::size_t firstSub = 1;
        // The sum starts at 1 because the root is folder 0. A root with 3 subfolders owns 1 to 3,
        // so those of folder 1 begin at 4.
        for (std::size_t j = 0; j < i; ++j)
            firstSub += children[folders[j]].size();
        append32(tables, folderNames[i]);
        append16(tables, static_cast<std::uint16_t>(firstSub));
        append16(tables, static_cast<std::uint16_t>(firstSub + children[folders[i]].size()));
        append16(tables, static_cast<std::uint16_t>(fileRanges[i].first));
        append16(tables, static_cast<std::uint16_t>(fileRanges[i].second));
    }
    const std::size_t fileList = tables.size();
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        append32(tables, fileNames[i]);
        append32(tables, static_cast<std::uint32_t>(ordered[i]->compression));
        append32(tables, offsets[i]);
        append32(tables, static_cast<std::uint32_t>(stored[i].size()));
        append32(tables, static_cast<std::uint32_t>(ordered[i]->bytes.size()));
    }
    const std::size_t nameList = tables.size();
    tables += names;
    const std::size_t lists[4][2] = {
        {24, 1}, {folderList, folders.size()}, {fileList, ordered.size()}, {nameList, folders.size() + ordered.size()}};
    for (int i = 0; i < 4; ++i) {
        put32(tables, 6 * i, static_cast<std::uint32_t>(lists[i][0]));
        put16(tables, 6 * i + 4, static_cast<std::uint16_t>(lists[i][1]));
    }

    std::string header(180, '\0');
    std::copy_n("_ARCHIVE", 8, header.begin());
    put32(header, 8, 2);
    const std::string title = "Test archive";
    // The title takes two bytes a character, the second left zero.
    for (std::size_t i = 0; i < title.size(); ++i)
        header[28 + 2 * i] = title[i];
    put32(header, kTableSizeAt, static_cast<std::uint32_t>(tables.size()));
    dataStart = 180 + tables.size();
    put32(header, kDataStartAt, static_cast<std::uint32_t>(dataStart));
    tocAt = kSectionAt + 24;
    foldersAt = kSectionAt + folderList;
    filesAt = kSectionAt + fileList;
    namesAt = kSectionAt + nameList;
    // The offsets count from the start of the data; dataAt counts from the start of the archive.
    for (const std::uint32_t offset : offsets)
        dataAt.push_back(dataStart + offset);
    return header + tables + data;
}

void BigWriter::save(const std::filesystem::path& file) {
    const std::string all = bytes();
    std::ofstream out(file, std::ios::binary);
    out.write(all.data(), static_cast<std::streamsize>(all.size()));
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
}

} // namespace archive::test
