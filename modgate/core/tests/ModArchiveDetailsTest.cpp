/*
 * Writes small archives to a temp folder and compares the one-line text that describe gives for
 * each. A readable archive yields its file count, total size and level names; one that cannot be
 * read yields the reason in the same string, not an exception. The size format is also tested
 * alone at its unit limits.
 */
#include "core/ModArchiveDetails.h"

#include "archive/tests/BigWriter.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace modgate {
namespace {

// What the mod list tells of each archive: files, total size and levels by
// name, or why it is not a valid archive.
TEST(ModArchiveDetails, TellsWhatEachArchiveHoldsOrWhyItIsNoArchive) {
    platform::test::TempFolder folder;
    archive::test::BigWriter mod;
    // Sizes count unpacked: 1500 + 100 + 1000 = 2600 bytes, and 2600 / 1024 gives 2.5 KB although
    // two files are compressed.
    mod.add("LevelData\\Multiplayer\\Twin Ring.level", std::string(1500, 'x'), archive::Compression::ZlibSmall);
    // The extension matches in either case and is cut off, as is the folder.
    mod.add("LevelData\\Multiplayer\\Duel.LEVEL", std::string(100, 'y'));
    mod.add("Scripts\\rules.lua", std::string(1000, 'z'), archive::Compression::ZlibSmall);
    mod.save(folder.path() / "mod.big");
    archive::test::BigWriter speech;
    speech.add("speech.txt", "hi");
    speech.save(folder.path() / "speech.big");
    // With 22 levels the list stops after 20 and the rest become "and 2 more".
    archive::test::BigWriter many;
    for (int i = 1; i <= 22; ++i)
        many.add("Map" + std::to_string(i) + ".level", "");
    many.save(folder.path() / "many.big");
    folder.write("fake.big", "BIGF sample archive\n");

    EXPECT_EQ(ModArchiveDetails::describe("mod.big"), "3 files, 2.5 KB in all; levels: Twin Ring, Duel");
    EXPECT_EQ(ModArchiveDetails::describe("speech.big"), "1 file, 2 bytes in all; no levels");
    EXPECT_EQ(ModArchiveDetails::describe("many.big"),
              "22 files, 0 bytes in all; levels: Map1, Map2, Map3, Map4, Map5, Map6, Map7, Map8, Map9, Map10, Map11, "
              "Map12, Map13, Map14, Map15, Map16, Map17, Map18, Map19, Map20 and 2 more");
    EXPECT_EQ(ModArchiveDetails::describe("fake.big"), "Not a valid .big archive: is not a .big archive: it has only 20 bytes");
    EXPECT_EQ(ModArchiveDetails::describe("gone.big"), "Not a valid .big archive: Cannot open file gone.big");
}

TEST(ModArchiveDetails, SizesInTheLargestUnitBelowThem) {
    // A unit starts at its full size: 1023 stays in bytes, 1024 is 1.0 KB, and 14540 / 1024 =
    // 14.199 is rounded to 14.2.
    const std::vector<std::pair<unsigned long long, std::string>> cases{
        {0, "0 bytes"}, {1, "1 byte"}, {1023, "1023 bytes"}, {1024, "1.0 KB"}, {14540, "14.2 KB"},
        {1468006, "1.4 MB"}, {2254857830ull, "2.1 GB"}};
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(ModArchiveDetails::size(bytes), text) << bytes;
}

} // namespace
} // namespace modgate
