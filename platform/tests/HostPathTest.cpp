#include "TempFolder.h"
#include "platform/Error.h"
#include "platform/HostPath.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HostPath, DriveLettersGoThroughTheWinePrefix) {
    test::TempFolder temp;
    const auto game = temp.mapDrive('d', "drive_d");
    temp.write("drive_d/homeworld2/Data/LevelData/x.level", "");

    EXPECT_TRUE(fileExists("D:\\homeworld2\\Data\\leveldata\\x.level"));
    EXPECT_TRUE(fileExists("d:/HOMEWORLD2/data/LEVELDATA/X.LEVEL"));
    EXPECT_TRUE(folderExists("D:\\homeworld2\\"));
    EXPECT_FALSE(fileExists("D:\\homeworld2\\Data\\leveldata\\"));
    EXPECT_FALSE(folderExists("E:\\homeworld2\\"));
    EXPECT_EQ(hostPath("D:\\homeworld2\\Data\\leveldata\\new.level"),
              temp.path() / "wineprefix/dosdevices/d:/homeworld2/Data/LevelData/new.level");
    (void)game;
}

TEST(HostPath, PosixAndRelativePathsAndAmbiguousCase) {
    test::TempFolder temp;
    temp.write("scripts/a.txt", "");
    temp.write("data/headerScript.ini", "");
    temp.write("twin/Same", "");
    temp.write("twin/same", "");

    EXPECT_TRUE(fileExists((temp.path() / "scripts").string() + "/" + "A.TXT"));
    EXPECT_TRUE(fileExists("scripts\\..\\data\\HEADERSCRIPT.INI"));
    EXPECT_TRUE(fileExists("twin\\Same"));
    EXPECT_FALSE(fileExists("twin\\SAME")); // two candidates: no guess
}

TEST(HostPath, ListsByMaskSortedIgnoringCase) {
    test::TempFolder temp;
    for (const char* name : {"b.txt", "A.TXT", "c.obx", "Zed.txt", "a b.txt", "notes.txt.bak"})
        temp.write(std::string("scripts/") + name, "");
    temp.write("scripts/folder.txt/inner", "");

    EXPECT_EQ(listFolder("scripts", "*.txt"), (std::vector<std::string>{"a b.txt", "A.TXT", "b.txt", "Zed.txt"}));
    EXPECT_EQ(listFolder("SCRIPTS\\", "*.obx"), std::vector<std::string>{"c.obx"});
    EXPECT_TRUE(listFolder("nowhere", "*").empty());
}

TEST(HostPath, MasksMatchLikeWindows) {
    EXPECT_TRUE(matchesMask("Mod.BIG", "*.big"));
    EXPECT_TRUE(matchesMask("a.b.big", "*.big"));
    EXPECT_TRUE(matchesMask("x1.txt", "x?.txt"));
    EXPECT_FALSE(matchesMask("x.txt", "x?.txt"));
    EXPECT_FALSE(matchesMask("a.bigger", "*.big"));
    EXPECT_TRUE(matchesMask("anything", "*"));
}

TEST(HostPath, DeleteAndCurrentFolder) {
    test::TempFolder temp;
    temp.write("scripts/gone.obx", "");
    setCurrentFolder("Scripts");
    EXPECT_TRUE(fileExists("gone.obx"));
    deleteFile("GONE.obx");
    EXPECT_FALSE(fileExists("gone.obx"));
    EXPECT_THROW(deleteFile("gone.obx"), Error);
    EXPECT_THROW(setCurrentFolder("no such folder"), Error);
}
