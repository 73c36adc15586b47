/*
 * Checks how a game folder leads to its Wine prefix, how a Steam prefix leads to a Proton, and how
 * GameRunner puts both into effect. GamePrefix works from the folders and files that Prefixes lays
 * out. GameRunner carries the result into WINEPREFIX and PATH and stores the prefix through
 * WinePrefixFile for a later start. Its test is one sequence in which each step builds on the
 * environment and the saved file left by the step before.
 */
#include "core/GamePrefix.h"
#include "core/GameRunner.h"
#include "core/WinePrefixFile.h"

#include "platform/tests/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace modgate {
namespace {

namespace fs = std::filesystem;

struct Prefixes {
    Prefixes() {
        for (const fs::path& at : {lutris, pfx}) {
            fs::create_directories(at / "drive_c/GOG Games/Homeworld 2");
            fs::create_directories(at / "dosdevices");
        }
        // No manifest names this folder, while Other Game is named by manifest 9, so the two take
        // different ways to their prefix.
        fs::create_directories(library / "steamapps/common/Homeworld/Homeworld2Classic");
        fs::create_directories(library / "steamapps/common/Other Game");
        folder.write("library/steamapps/appmanifest_9.acf", "\"AppState\"\n{\n\t\"installdir\"\t\t\"Other Game\"\n}\n");
        fs::create_directories(folder.path() / "plain/hw2");
    }
    // An empty file is enough to make a Proton count as installed.
    void proton(const std::string& name) const { folder.write("library/steamapps/common/" + name + "/files/bin/wine", ""); }

    // Declared first because the paths below are built from it.
    platform::test::TempFolder folder;
    fs::path lutris = folder.path() / "Games/homeworld-2";
    fs::path library = folder.path() / "library";
    fs::path pfx = library / "steamapps/compatdata/244160/pfx";
};

TEST(GamePrefix, AFolderBelongsToThePrefixThatHoldsIt) {
    Prefixes p;
    struct Case {
        fs::path folder;
        std::optional<fs::path> prefix;
    };
    // A folder inside drive_c belongs to the prefix above it, with ".." worked out first. A Steam
    // game lies outside its prefix and is led there by its app number: Other Game gives
    // compatdata/9/pfx, although that folder is never made. The common folder itself is no game
    // and has no prefix.
    const Case cases[] = {
        {p.lutris / "drive_c/GOG Games/Homeworld 2", p.lutris},
        {p.lutris / "drive_c", p.lutris},
        {p.pfx / "drive_c/GOG Games/Homeworld 2/", p.pfx},
        {p.library / "steamapps/common/Homeworld/Homeworld2Classic", p.pfx},
        {p.library / "steamapps/common/Other Game", p.library / "steamapps/compatdata/9/pfx"},
        {p.folder.path() / "plain/hw2", std::nullopt},
        {p.folder.path() / "plain/../Games/homeworld-2/drive_c/x", p.lutris},
        {p.library / "steamapps/common", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GamePrefix::of(c.folder), c.prefix) << c.folder;
}

TEST(GamePrefix, ASteamPrefixRunsWithTheProtonThatMadeItElseTheNewest) {
    Prefixes p;
    EXPECT_EQ(GamePrefix::protonFor(p.pfx, p.folder.path()), std::nullopt) << "no Proton at all";
    p.proton("Proton 8.0");
    p.proton("Proton 9.0");
    EXPECT_EQ(GamePrefix::protonFor(p.pfx, p.folder.path()), p.library / "steamapps/common/Proton 9.0/files/bin/wine");
    // The second line of config_info is a path inside the Proton that made the prefix. It has to
    // win over the newer 9.0, which was the answer just before.
    p.folder.write("library/steamapps/compatdata/244160/config_info",
                   "8.0-5\n" + (p.library / "steamapps/common/Proton 8.0/files/share/fonts/").string() + "\n");
    EXPECT_EQ(GamePrefix::protonFor(p.pfx, p.folder.path()), p.library / "steamapps/common/Proton 8.0/files/bin/wine");
    EXPECT_EQ(GamePrefix::protonFor(p.lutris, p.folder.path()), std::nullopt) << "not a Steam prefix";
}

TEST(GameRunner, AnExplicitPrefixWinsAndAChosenFolderSetsOrClearsItsOwn) {
    Prefixes p;
    // Kept as a string, because the pointer from getenv may not outlive a change to the variable.
    // The last step compares PATH with it.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Puts a remembered prefix in place, so the first runner has something to pass over.
    WinePrefixFile::save(p.lutris);

    // Started with WINEPREFIX: the remembered prefix is not used.
    const std::string given = (p.folder.path() / "wineprefix").string();
    GameRunner explicitly(p.folder.path());
    explicitly.start();
    EXPECT_EQ(std::getenv("WINEPREFIX"), given);
    EXPECT_EQ(explicitly.description(), "Wine prefix " + given + " (from WINEPREFIX), run with wine from PATH");

    ::unsetenv("WINEPREFIX");
    // With WINEPREFIX gone, the saved file decides.
    GameRunner runner(p.folder.path());
    runner.start();
    EXPECT_EQ(std::getenv("WINEPREFIX"), p.lutris.string());
    EXPECT_EQ(runner.source(), GameRunner::Source::Remembered);

    // No Proton exists yet, so wine from PATH is used and the description says why.
    runner.choose(p.pfx);
    EXPECT_EQ(runner.description(), "Wine prefix " + p.pfx.string() +
                                         " (chosen with the game folder), run with wine from PATH: no Proton found "
                                         "for this Steam prefix");
    p.proton("Proton 9.0");
    // Choosing the same prefix again looks for Proton anew and now finds one.
    runner.choose(p.pfx);
    const fs::path wine = p.library / "steamapps/common/Proton 9.0/files/bin/wine";
    EXPECT_EQ(runner.description(),
              "Wine prefix " + p.pfx.string() + " (chosen with the game folder), run with Proton's wine " + wine.string());
    // Proton's folder goes in front of the PATH from the start, so its wine is found first and the
    // rest stays reachable.
    EXPECT_EQ(std::getenv("PATH"), wine.parent_path().string() + ":" + path);
    EXPECT_EQ(WinePrefixFile::load(), p.pfx);

    // A folder in no prefix: nothing is remembered, and the start's settings are back.
    runner.choose(std::nullopt);
    EXPECT_FALSE(fs::exists(p.folder.path() / WinePrefixFile::fileName));
    // The variable is removed and not just emptied: getenv gives null.
    EXPECT_EQ(std::getenv("WINEPREFIX"), nullptr);
    EXPECT_EQ(std::getenv("PATH"), path);
    EXPECT_EQ(runner.source(), GameRunner::Source::Default);
}

} // namespace
} // namespace modgate
