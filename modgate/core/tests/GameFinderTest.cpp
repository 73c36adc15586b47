/*
 * Builds a home folder with game copies in Wine, Lutris, Bottles, Heroic, PlayOnLinux and Steam
 * places, and checks what GameFinder reports for it. SteamLibraries is tested first on plain text,
 * as its two parsers read the library list and the manifests that lead to Steam's copies. FakeHome
 * lays out the shared tree on disk; tests add to it before they call find. The finds are compared
 * by position, so the order in which places are searched is part of what is checked.
 */
#include "core/GameFinder.h"
#include "core/SteamLibraries.h"

#include "platform/tests/TempFolder.h"

#include "platform/HostPath.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace modgate {
namespace {

namespace fs = std::filesystem;

// Steam's library list as Steam writes it: tabs, quoted keys and values.
std::string libraryFile(const fs::path& first, const fs::path& second) {
    // Only the two paths vary; the other keys are there for the parser to pass over. The paths go
    // in without escaping, so they must hold no quote or backslash.
    return "\"libraryfolders\"\n{\n"
           "\t\"0\"\n\t{\n"
           "\t\t\"path\"\t\t\"" + first.string() + "\"\n"
           "\t\t\"label\"\t\t\"\"\n"
           "\t\t\"contentid\"\t\t\"7437427375128592137\"\n"
           "\t\t\"totalsize\"\t\t\"0\"\n"
           "\t\t\"update_clean_bytes_tally\"\t\t\"0\"\n"
           "\t\t\"time_last_update_corruption\"\t\t\"0\"\n"
           "\t\t\"apps\"\n\t\t{\n\t\t\t\"228980\"\t\t\"1191299735\"\n\t\t}\n"
           "\t}\n"
           "\t\"1\"\n\t{\n"
           "\t\t\"path\"\t\t\"" + second.string() + "\"\n"
           "\t\t\"label\"\t\t\"games disk\"\n"
           "\t\t\"contentid\"\t\t\"2051338926472831562\"\n"
           "\t\t\"totalsize\"\t\t\"500107862016\"\n"
           "\t\t\"apps\"\n\t\t{\n\t\t\t\"244160\"\t\t\"5369418765\"\n\t\t}\n"
           "\t}\n"
           "}\n";
}

TEST(SteamLibraries, ReadsTheLibraryPathsAndTheInstallFolder) {
    // The blank in the second path must survive, as values end at the closing quote and not at a
    // space.
    EXPECT_EQ(SteamLibraries::libraryFolders(libraryFile("/home/me/.local/share/Steam", "/mnt/games/Steam Library")),
              (std::vector<fs::path>{"/home/me/.local/share/Steam", "/mnt/games/Steam Library"}));
    // Escapes as Steam writes them on Windows; a remark; a "path" deeper down is no library.
    EXPECT_EQ(SteamLibraries::libraryFolders("\"libraryfolders\" { // remark\n \"0\" { \"path\" \"D:\\\\Steam \\\"x\\\"\""
                                             " \"apps\" { \"path\" \"/not/a/library\" } } }"),
              std::vector<fs::path>{"D:\\Steam \"x\""});
    // Empty text, and text that breaks off after the "path" key, give no library instead of an
    // error.
    EXPECT_TRUE(SteamLibraries::libraryFolders("").empty());
    EXPECT_TRUE(SteamLibraries::libraryFolders("\"libraryfolders\" { \"0\" { \"path\"").empty());
    EXPECT_EQ(SteamLibraries::installFolder("\"AppState\"\n{\n\t\"appid\"\t\t\"244160\"\n\t\"name\"\t\t\"Homeworld "
                                            "Remastered Collection\"\n\t\"installdir\"\t\t\"Homeworld\"\n}\n"),
              "Homeworld");
}

// A home with a game in each kind of place a Linux player keeps one.
struct FakeHome {
    // Member initializers have run by now, so home and custom are ready to use here.
    FakeHome() {
        prefix(home / ".wine");
        // The case on disk differs from the bin/release/Homeworld2.exe used elsewhere, so this
        // copy is only found by a search that ignores case.
        game(home / ".wine/drive_c/Program Files/Sierra/Homeworld2", "Bin/Release/homeworld2.EXE");
        // This file and the next are decoys: a system folder, and another program in a bin/release
        // of its own. Neither may turn up as a find.
        folder.write(".home/.wine/drive_c/windows/system32/x.dll", "");
        folder.write(".home/.wine/drive_c/Program Files/Other/bin/release/Other.exe", "");
        prefix(home / "Games/homeworld-2");
        game(home / "Games/homeworld-2/drive_c/GOG Games/Homeworld 2", "bin/release/Homeworld2.exe");
        prefix(home / ".local/share/bottles/bottles/HW2");
        game(home / ".local/share/bottles/bottles/HW2/drive_c/games/Homeworld2", "bin/release/Homeworld2.exe");
        // This prefix lies outside home and is found only when it is passed to GameFinder.
        prefix(custom);
        game(custom / "drive_c/hw2", "bin/release/Homeworld2.exe");

        const fs::path steam = home / ".local/share/Steam";
        const fs::path library = folder.path() / "mnt/Steam Library";
        // The list names a second library outside home, so the game there can be reached only by
        // reading this file.
        folder.write(".home/.local/share/Steam/steamapps/libraryfolders.vdf", libraryFile(steam, library));
        // The manifest names the folder Homeworld, while the game sits one level deeper in
        // Homeworld2Classic.
        folder.write("mnt/Steam Library/steamapps/appmanifest_244160.acf",
                     "\"AppState\"\n{\n\t\"appid\"\t\t\"244160\"\n\t\"installdir\"\t\t\"Homeworld\"\n}\n");
        game(library / "steamapps/common/Homeworld/Homeworld2Classic", "Bin/Release/Homeworld2.exe");
        // A pipe named as a manifest would wait for a writer for ever, and a
        // folder no manifest names has every manifest looked at.
        fs::create_directories(library / "steamapps/common/Unlisted");
        ::mkfifo((library / "steamapps/appmanifest_7.acf").c_str(), 0600);
        // The number in the compatdata path is the one in the manifest's file name. The z: link to
        // the host's root is what lets a game outside drive_c have a Windows path.
        proton = library / "steamapps/compatdata/244160/pfx";
        prefix(proton);
        fs::create_directory_symlink("/", proton / "dosdevices/z:");
    }

    // The link target is relative to dosdevices, so c: leads to the drive_c of the same prefix. A
    // second call for one folder throws, because the link is already there.
    void prefix(const fs::path& at) {
        fs::create_directories(at / "drive_c");
        fs::create_directories(at / "dosdevices");
        fs::create_directory_symlink("../drive_c", at / "dosdevices/c:");
    }
    // The folder has to lie under the temp folder, since the path is made relative to it before
    // the write.
    void game(const fs::path& at, const std::string& program) {
        fs::create_directories((at / program).parent_path());
        folder.write(fs::relative(at / program, folder.path()).string(), "MZ");
    }

    // Has to be declared before home and custom: members are initialized in this order and both
    // take their path from it.
    platform::test::TempFolder folder;
    fs::path home = folder.path() / ".home";
    fs::path custom = folder.path() / "custom prefix";
    fs::path proton;
};

TEST(GameFinder, FindsTheGameInEveryKindOfPrefixAndInSteam) {
    FakeHome h;
    const auto games = GameFinder(h.home, h.custom).find();
    // The Steam copy is outside its prefix's drive_c and is expected through Z:. relative_path
    // drops the leading slash, so /tmp/a becomes Z:\tmp\a without a doubled backslash.
    const std::string steamGame = h.folder.path().string() + "/mnt/Steam Library/steamapps/common/Homeworld/Homeworld2Classic";
    std::string steamWindows = "Z:";
    for (const auto& part : fs::path(steamGame).relative_path())
        steamWindows += "\\" + part.string();
    // Comparing whole vectors fixes the order too: the given prefix, .wine, Games, Bottles, then
    // Steam.
    EXPECT_EQ(games, (std::vector<FoundGame>{
                         {"C:\\hw2\\", h.custom},
                         {"C:\\Program Files\\Sierra\\Homeworld2\\", h.home / ".wine"},
                         {"C:\\GOG Games\\Homeworld 2\\", h.home / "Games/homeworld-2"},
                         {"C:\\games\\Homeworld2\\", h.home / ".local/share/bottles/bottles/HW2"},
                         {steamWindows + "\\", h.proton},
                     }));
    // Without the custom prefix one of the five finds drops out. A home that does not exist gives
    // an empty result and no exception.
    EXPECT_EQ(GameFinder(h.home, std::nullopt).find().size(), 4u);
    EXPECT_TRUE(GameFinder(h.folder.path() / "nobody", std::nullopt).find().empty());
}

TEST(GameFinder, FindsFlatpakBottlesHeroicPlayOnLinuxAndSteamCopiesWithoutAPrefixYet) {
    FakeHome h;
    const fs::path flatpak = h.home / ".var/app/com.usebottles.bottles/data/bottles/bottles/Flat";
    const fs::path heroic = h.home / "Games/Heroic/Prefixes/Homeworld2/pfx";
    const fs::path pol = h.home / ".PlayOnLinux/wineprefix/HW2";
    // The parent folder's name goes into the game folder to tell the three apart: flatpak gives
    // "HW2 bottles", heroic "HW2 Homeworld2" and pol "HW2 wineprefix".
    for (const fs::path& at : {flatpak, heroic, pol}) {
        h.prefix(at);
        h.game(at / ("drive_c/HW2 " + at.parent_path().filename().string()), "bin/release/Homeworld2.exe");
    }
    // A copy in Steam's own library, never started through Proton: no manifest, no prefix yet.
    const fs::path steamCopy = h.home / ".local/share/Steam/steamapps/common/HWClassic/Homeworld2Classic";
    h.game(steamCopy, "Bin/Release/Homeworld2.exe");

    const auto games = GameFinder(h.home, std::nullopt).find();
    // Four finds from FakeHome without its custom prefix, three new prefixes and one Steam copy
    // make 8. A wrong count stops the test before it indexes past the end.
    ASSERT_EQ(games.size(), 8u);
    EXPECT_EQ(games[3], (FoundGame{"C:\\HW2 bottles\\", flatpak}));
    EXPECT_EQ(games[4], (FoundGame{"C:\\HW2 wineprefix\\", pol}));
    EXPECT_EQ(games[5], (FoundGame{"C:\\HW2 Homeworld2\\", heroic}));
    // With no prefix there is no drive to name the folder by, so it is given as a host path ending
    // in a slash. The prefix is the place under compatdata that belongs to the app, although
    // nothing exists there.
    EXPECT_EQ(games[6], (FoundGame{steamCopy.string() + "/",
                                   h.home / ".local/share/Steam/steamapps/compatdata/244160/pfx"}));
}

TEST(GameFinder, AGameFolderIsOneFindAndItsPathLeadsBackToIt) {
    FakeHome h;
    // The same prefix named twice, once through a link, is looked in once.
    fs::create_directory_symlink(h.home / ".wine", h.folder.path() / "link to wine");
    // Looking in .wine twice would give five finds; the link and the real folder must count as
    // one.
    const auto games = GameFinder(h.home, h.folder.path() / "link to wine").find();
    ASSERT_EQ(games.size(), 4u);
    EXPECT_EQ(games[0].folder, "C:\\Program Files\\Sierra\\Homeworld2\\");
    ::setenv("WINEPREFIX", games[0].prefix.c_str(), 1);
    // C: is resolved through the WINEPREFIX set above, so that has to come first. The name on disk
    // is Bin/Release/homeworld2.EXE, which makes this a check of case as well.
    EXPECT_TRUE(platform::fileExists(games[0].folder + "bin\\release\\Homeworld2.exe"));
}

} // namespace
} // namespace modgate
