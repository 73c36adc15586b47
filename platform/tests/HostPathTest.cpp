/*
 * Checks how paths written the Windows way find files on a host whose names are case-sensitive and
 * in UTF-8. The tests build a small tree in a TempFolder, from which relative paths start, and map
 * drive letters as links under its wineprefix. They then ask the path functions for the same files
 * in other spellings: other case, either slash, Windows-1252 bytes, trailing dots. The last test
 * goes the other way, from a host folder to its Windows path.
 */
#include "platform/Error.h"
#include "platform/HostPath.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(HostPath, DriveLettersGoThroughTheWinePrefix) {
    test::TempFolder temp;
    const auto game = temp.mapDrive('d', "drive_d");
    temp.write("drive_d/homeworld2/Data/LevelData/x.level", "");

    EXPECT_TRUE(fileExists("D:\\homeworld2\\Data\\leveldata\\x.level"));
    EXPECT_TRUE(fileExists("d:/HOMEWORLD2/data/LEVELDATA/X.LEVEL"));
    EXPECT_TRUE(folderExists("D:\\homeworld2\\"));
    // A trailing separator asks for a folder, so the file x.level does not count here.
    EXPECT_FALSE(fileExists("D:\\homeworld2\\Data\\leveldata\\"));
    EXPECT_FALSE(folderExists("E:\\homeworld2\\"));
    // The file need not exist: the folders found take their case from the disk, so leveldata
    // becomes Data/LevelData, and the last name stays as written. The drive stays the link d: and
    // is not resolved to its target.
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
    // An exact match wins even though "same" stands beside it.
    EXPECT_TRUE(fileExists("twin\\Same"));
    EXPECT_FALSE(fileExists("twin\\SAME")); // two candidates: no guess
}

TEST(HostPath, ListsByMaskSortedIgnoringCase) {
    test::TempFolder temp;
    for (const char* name : {"b.txt", "A.TXT", "c.obx", "Zed.txt", "a b.txt", "notes.txt.bak"})
        temp.write(std::string("scripts/") + name, "");
    // A folder whose name fits the mask, to show that only files are listed.
    temp.write("scripts/folder.txt/inner", "");

    // Sorting ignores case, so A.TXT comes between "a b.txt" and b.txt; a plain byte order would
    // put the capitals first.
    EXPECT_EQ(listFolder("scripts", "*.txt"), (std::vector<std::string>{"a b.txt", "A.TXT", "b.txt", "Zed.txt"}));
    EXPECT_EQ(listFolder("SCRIPTS\\", "*.obx"), std::vector<std::string>{"c.obx"});
    EXPECT_TRUE(listFolder("nowhere", "*").empty());
}

TEST(HostPath, MasksMatchLikeWindows) {
    EXPECT_TRUE(matchesMask("Mod.BIG", "*.big"));
    EXPECT_TRUE(matchesMask("a.b.big", "*.big"));
    // A question mark stands for exactly one character: x1.txt fits x?.txt, while x.txt has
    // nothing to put there.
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
    // Deleting ignores case as finding does, and a file that is already gone is an error, not a
    // silent success.
    deleteFile("GONE.obx");
    EXPECT_FALSE(fileExists("gone.obx"));
    EXPECT_THROW(deleteFile("gone.obx"), Error);
    EXPECT_THROW(setCurrentFolder("no such folder"), Error);
}

TEST(HostPath, Windows1252PathsReachTheHostsUtf8Names) {
    test::TempFolder temp;
    temp.mapDrive('c', "drive_c");
    temp.write("drive_c/games/café/bin/Œuvre.exe", "");
    temp.write("drive_c/games/café/data/Ünï.big", "");

    // Bytes as the programs keep them: E9 is é, 8C is Œ.
    EXPECT_TRUE(fileExists("C:\\games\\caf\xE9\\bin\\\x8Cuvre.exe"));
    EXPECT_EQ(hostPath("C:\\games\\caf\xE9\\bin\\\x8Cuvre.exe"),
              temp.path() / "wineprefix/dosdevices/c:/games/café/bin/Œuvre.exe");
    // Case is ignored for accented letters too: C9 is É, DC is Ü.
    EXPECT_TRUE(folderExists("C:\\GAMES\\CAF\xC9\\"));
    EXPECT_TRUE(fileExists("c:/games/caf\xC9/DATA/\xDCN\xCF.BIG"));
    // The text as UTF-8 is not the programs' text: those bytes name another folder.
    EXPECT_FALSE(folderExists("C:\\games\\café\\"));
    // Listed names come back in the programs' code page.
    EXPECT_EQ(listFolder("C:\\games\\caf\xE9\\data", "*.big"), std::vector<std::string>{"\xDCn\xEF.big"});
}

TEST(HostPath, DotsAndBlanksThatEndAPathAreDropped) {
    test::TempFolder temp;
    temp.write("t/x/a.txt", "");
    EXPECT_EQ(hostPath("t\\x."), hostPath("t\\x"));
    EXPECT_EQ(hostPath("t\\x. ."), hostPath("t\\x"));
    EXPECT_TRUE(fileExists("t\\x\\a.txt. "));
    // Exactly two dots still climb to the parent, while a last part of three dots is dropped whole
    // and leaves t\x.
    EXPECT_EQ(hostPath("t\\x\\.."), hostPath("t"));
    EXPECT_EQ(hostPath("t\\x\\..."), hostPath("t\\x"));
    // Inside the path too, one dot that ends a name is dropped, as Windows does.
    temp.mapDrive('c', "drive_c");
    temp.write("drive_c/games/Homeworld2/data/x.big", "");
    EXPECT_TRUE(fileExists("C:\\games\\Homeworld2.\\data\\x.big"));
    EXPECT_TRUE(folderExists("t\\x.\\"));
    EXPECT_FALSE(folderExists("t\\x..\\")) << "two dots end a name of its own";
    // A host path names its folders as they are.
    temp.write("t/y./b.txt", "");
    EXPECT_TRUE(fileExists((temp.path() / "t/y./b.txt").string()));
}

TEST(HostPath, WindowsPathOfAHostFolder) {
    test::TempFolder temp;
    const auto drive = temp.mapDrive('c', "drive_c");
    std::filesystem::create_directories(drive / "games/café");
    std::filesystem::create_directories(drive / "日本");
    // Links are resolved first, so windowsPath gets the drive's real folder and has to find the
    // letter whose link leads there.
    const auto canonical = std::filesystem::canonical(drive);

    EXPECT_EQ(windowsPath(canonical / "games/café"), "C:\\games\\caf\xE9");
    EXPECT_EQ(windowsPath(canonical), "C:\\");
    // These characters do not exist in Windows-1252, so there is no text a program could use and
    // the result is empty.
    EXPECT_EQ(windowsPath(canonical / "日本"), std::nullopt);
    // Outside every drive the host path stands, which hostPath reads as it is.
    const auto outside = std::filesystem::canonical(temp.path()) / "elsewhere";
    EXPECT_EQ(windowsPath(outside), outside.string());
    // The round trip: the Windows path leads back to the same folder, now by way of the drive
    // link.
    EXPECT_EQ(hostPath(*windowsPath(canonical / "games/café")), temp.path() / "wineprefix/dosdevices/c:/games/café");
}
