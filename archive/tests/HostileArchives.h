#pragma once

#include "BigWriter.h"

#include <functional>
#include <string>
#include <vector>

namespace archive::test {

extern const std::string kLibrary;
extern const std::string kLevel;

// Bytes that compress well but not to nothing.
std::string largeFile(std::size_t size);

// A small archive of every kind of entry. File indices as written: the root's
// files, then each folder's, breadth first: 0 ReadMe.txt, 1 empty.txt,
// 2 Scripts\Lib.lua, 3 Art\big.bin (`largeBytes` long), 4 Art\nothing.z,
// 5 LevelData\Multiplayer\Twin.level.
BigWriter sampleWriter(std::size_t largeBytes);

// One field of the sample archive broken; the reader must refuse it with a
// message naming the archive (and the entry, when there is one).
struct Hostile {
    const char* name;
    std::function<void(std::string&, const BigWriter&)> breakIt;
    const char* message;
    // The refusal comes when this entry is read, not when the archive is listed.
    const char* readEntry = nullptr;
};
const std::vector<Hostile>& hostileArchives();

} // namespace archive::test
