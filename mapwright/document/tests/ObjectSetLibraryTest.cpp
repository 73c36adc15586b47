#include "document/LevelDocument.h"
#include "document/ObjectSetLibrary.h"

#include "platform/Error.h"
#include "platform/HostPath.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// The scripts folder is the current folder.
struct ObjectSets : ::testing::Test {
    platform::test::TempFolder folder;
    LevelDocument document;

    ObjectSets() {
        std::filesystem::create_directories(folder.path() / "scripts");
        platform::setCurrentFolder("scripts");
    }
    std::string read(const std::string& name) const { return folder.read("scripts/" + name); }
};

TEST_F(ObjectSets, AnAsteroidRowSavesOverTwoLinesAndMergesBackAsItsRowAndAnEmptyRow) {
    document.append("Player0", "player[0]={id=0,}");
    document.append("asteroidADD", "asteroidAdd(100,200,300,\"Box\", hgn_carrier, 0, 0, 0, 0, 0)\r\n");
    document.append("local", "local a={}");
    ObjectSetLibrary::save("temp_file", document);

    EXPECT_EQ(read("temp_file.obx"),
              "Player0=player[0]={id=0,}\r\n"
              "asteroidADD=asteroidAdd(100,200,300,\"Box\", hgn_carrier, 0, 0, 0, 0, 0)\r\n\r\n"
              "local=local a={}\r\n");
    EXPECT_EQ(document.size(), 3u) << "saving leaves the document as it was";

    LevelDocument merged;
    merged.append("Nebula", "n");
    ASSERT_TRUE(ObjectSetLibrary::merge("temp_file.obx", merged));
    const Lines once{"Nebula=n", "Player0=player[0]={id=0,}",
                     "asteroidADD=asteroidAdd(100,200,300,\"Box\", hgn_carrier, 0, 0, 0, 0, 0)", "",
                     "local=local a={}"};
    EXPECT_EQ(merged.rows(), once);

    // A second merge adds the same rows again at the end.
    const std::optional<std::string> text = ObjectSetLibrary::merge("temp_file.obx", merged);
    EXPECT_EQ(text, read("temp_file.obx"));
    Lines twice = once;
    twice.insert(twice.end(), once.begin() + 1, once.end());
    EXPECT_EQ(merged.rows(), twice);
}

TEST_F(ObjectSets, SavingTwiceUnderOneNameLeavesOneFileWithTheLatestRows) {
    document.append("ringADD", "first");
    ObjectSetLibrary::save("temp_file", document);
    document.append("ringADD", "second");
    ObjectSetLibrary::save("temp_file", document);
    EXPECT_EQ(ObjectSetLibrary::list(), (Lines{"temp_file.obx"}));
    EXPECT_EQ(read("temp_file.obx"), "ringADD=first\r\nringADD=second\r\n");
}

TEST_F(ObjectSets, AnEmptyNameSavesDotObxAndAnEmptyDocumentAnEmptyFile) {
    ObjectSetLibrary::save("", document);
    EXPECT_EQ(ObjectSetLibrary::list(), (Lines{".obx"}));
    EXPECT_EQ(read(".obx"), "");
}

TEST_F(ObjectSets, NamesThatNoFileCanHoldOrThatLeaveTheFolderAreRefused) {
    document.append("ringADD", "r");
    for (const std::string name : {"..\\x", "../x", "a:b", "sub\\x"}) {
        try {
            ObjectSetLibrary::save(name, document);
            ADD_FAILURE() << name;
        } catch (const platform::Error& error) {
            EXPECT_EQ(std::string(error.what()), "'" + name + "' cannot be used as a file name");
        }
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "scripts"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "nothing beside scripts";
}

TEST_F(ObjectSets, EveryLineEndFormMergesAsTheSameRows) {
    for (const std::string bytes : {"a=1\r\n\r\nb=2\r\n", "a=1\n\nb=2", "a=1\r\rb=2\r", "a=1\n\r\nb=2\n"}) {
        folder.write("scripts/set.obx", bytes);
        LevelDocument merged;
        ASSERT_TRUE(ObjectSetLibrary::merge("set.obx", merged));
        EXPECT_EQ(merged.rows(), (Lines{"a=1", "", "b=2"})) << bytes;
    }
}

TEST_F(ObjectSets, AVanishedSetIsNeitherMergedNorDeleted) {
    document.append("ringADD", "r");
    EXPECT_EQ(ObjectSetLibrary::merge("gone.obx", document), std::nullopt);
    EXPECT_EQ(document.rows(), (Lines{"ringADD=r"}));
    EXPECT_FALSE(ObjectSetLibrary::remove("gone.obx"));

    folder.write("scripts/kept.obx", "");
    folder.write("scripts/set.obx", "");
    EXPECT_TRUE(ObjectSetLibrary::remove("set.obx"));
    EXPECT_EQ(ObjectSetLibrary::list(), (Lines{"kept.obx"}));
}

TEST_F(ObjectSets, AClickedItemNamesTheSetLessItsExtension) {
    EXPECT_EQ(ObjectSetLibrary::setNameOf("temp_file.obx"), "temp_file");
    EXPECT_EQ(ObjectSetLibrary::setNameOf("a.b.OBX"), "a.b");
    EXPECT_EQ(ObjectSetLibrary::setNameOf(".obx"), "");
}

} // namespace
} // namespace mapwright

namespace mapwright {
namespace {

TEST_F(ObjectSets, ARingWhoseResourceHoldsTwoLinesIsSavedOnOneLineAndMergesBackWhole) {
    // A ring placed with a resource file of two lines, the first with a comment.
    document.append("ringADD",
                    "ringAdd(100,200,300,5000,10, -- radius, count\r\n\"morvane_asteroid_small\",0)\r\n");
    // A string spanning lines cannot be joined: written as it is, and named.
    document.append("local", "local note=[[first\r\n[=[second]=]\r\nthird]]");
    document.append("Nebula", "addNebula(\"n\",\"t\",{0,0,0},{1,1,1,1},0,100)");
    const auto spanning = ObjectSetLibrary::save("ring", document);
    EXPECT_EQ(spanning, std::vector<std::size_t>{1});
    EXPECT_EQ(read("ring.obx"),
              "ringADD=ringAdd(100,200,300,5000,10, \"morvane_asteroid_small\",0)\r\n\r\n"
              "local=local note=[[first\r\n[=[second]=]\r\nthird]]\r\n"
              "Nebula=addNebula(\"n\",\"t\",{0,0,0},{1,1,1,1},0,100)\r\n");

    LevelDocument merged;
    ASSERT_TRUE(ObjectSetLibrary::merge("ring.obx", merged));
    EXPECT_EQ(merged.rows(), (Lines{"ringADD=ringAdd(100,200,300,5000,10, \"morvane_asteroid_small\",0)", "",
                                    "local=local note=[[first\r\n[=[second]=]\r\nthird]]",
                                    "Nebula=addNebula(\"n\",\"t\",{0,0,0},{1,1,1,1},0,100)"}));
}

} // namespace
} // namespace mapwright
