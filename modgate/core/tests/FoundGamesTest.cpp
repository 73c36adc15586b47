// What a start does with the games found on the host, and the line it logs.
#include "core/FoundGames.h"
#include "core/LauncherLog.h"

#include "platform/tests/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace modgate {
namespace {

namespace fs = std::filesystem;

// Each find pairs a Windows folder, closing backslash included, with the host path of its prefix.
// Two that differ in both parts let the tests tell one row from the other.
const FoundGame gog{"C:\\GOG Games\\Homeworld 2\\", "/home/me/Games/gog"};
const FoundGame steam{"C:\\Program Files (x86)\\Steam\\steamapps\\common\\Homeworld\\HomeworldRM\\", "/home/me/pfx"};

TEST(FoundGames, AFirstStartTakesTheOneGameAndEveryOtherStartOffers) {
    platform::test::TempFolder folder;
    // An empty file will do: the row that uses this folder expects no search, so the program only
    // has to exist.
    folder.write("hw2/bin/release/Homeworld2.exe", "");
    const std::string withGame = folder.path().string() + "/hw2/";
    // Never created, so a start with this folder finds no game there and has to look elsewhere.
    const std::string without = folder.path().string() + "/nowhere/";
    using Choice = FoundGames::StartChoice;
    struct Case {
        const char* what;
        std::string gameFolder;
        bool firstStart;
        bool searchGiven;
        std::vector<FoundGame> found;
        Choice choice;
        // How often the search must have run; 0 means the start decided without looking.
        int searches;
    };
    const Case cases[] = {
        {"the folder names a game", withGame, true, true, {gog}, Choice::None, 0},
        {"nothing to look with", without, true, false, {gog}, Choice::None, 0},
        {"one game at a first start", without, true, true, {gog}, Choice::TakeFirst, 1},
        {"the player's folder stays", without, false, true, {gog}, Choice::Offer, 1},
        {"two games to choose from", without, true, true, {gog, steam}, Choice::Offer, 1},
        {"nothing found", without, true, true, {}, Choice::Offer, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int searches = 0;
        FoundGames games;
        // Without a search the finds of that row are never handed over, and atStart still has to
        // answer instead of calling an empty function.
        if (c.searchGiven)
            games.setSearch([&] {
                ++searches;
                return c.found;
            });
        EXPECT_EQ(games.atStart(c.gameFolder, c.firstStart), c.choice);
        EXPECT_EQ(searches, c.searches);
    }
}

TEST(FoundGames, EachFindSaysWhereItComesFrom) {
    // None of these prefixes is created here, so the label has to come from the path text. Where
    // the prefix is a pfx folder the name is taken from above it: .../Prefixes/Homeworld 2/pfx
    // gives "Heroic: Homeworld 2".
    const std::pair<const char*, const char*> cases[] = {
        {"/home/me/.wine", "Wine"},
        {"/home/me/Games/homeworld-2", "Lutris: homeworld-2"},
        {"/home/me/.local/share/bottles/bottles/HW2", "Bottles: HW2"},
        {"/home/me/.var/app/com.usebottles.bottles/data/bottles/bottles/HW2", "Bottles (Flatpak): HW2"},
        {"/home/me/Games/Heroic/Prefixes/Homeworld 2/pfx", "Heroic: Homeworld 2"},
        {"/home/me/.PlayOnLinux/wineprefix/HW2", "PlayOnLinux: HW2"},
        {"/mnt/lib/steamapps/compatdata/244160/pfx", "Steam: app 244160"},
        {"/opt/prefixes/hw2", "Wine prefix hw2"},
        {"", "Linux folder"},
    };
    for (const auto& [prefix, source] : cases)
        EXPECT_EQ(FoundGames::sourceOf({"C:\\hw2\\", prefix}), source) << prefix;
}

TEST(FoundGames, LooksOnceAndAnswersOnlyForTheRowsFound) {
    int searches = 0;
    FoundGames games;
    games.setSearch([&] {
        ++searches;
        return std::vector<FoundGame>{gog, steam};
    });
    // Asking for a row does not start a search; the counter is still 0 afterwards.
    EXPECT_EQ(games.onRow(0), std::nullopt) << "nothing is offered before a look";
    EXPECT_EQ(searches, 0);
    // The first call runs the search and keeps its result. The atStart below reuses it, which is
    // why the counter ends at 1.
    EXPECT_EQ(games.games(), (std::vector<FoundGame>{gog, steam}));
    EXPECT_EQ(games.atStart("C:\\nowhere\\", true), FoundGames::StartChoice::Offer);
    // A search set after the look neither drops the two finds nor runs itself.
    games.setSearch([&] {
        ++searches;
        return std::vector<FoundGame>{};
    });
    EXPECT_EQ(games.games().size(), 2u) << "what was found stays";
    EXPECT_EQ(searches, 1);
    // Rows count from 0, so with two finds -1 and 2 lie just outside.
    EXPECT_EQ(games.onRow(1), steam);
    for (int row : {-1, 2})
        EXPECT_EQ(games.onRow(row), std::nullopt) << row;

    FoundGames none;
    EXPECT_TRUE(none.games().empty());
}

TEST(LauncherLog, TheGameTakenIsNotedAfterTheBatchOutput) {
    platform::test::TempFolder folder;
    const std::string note = "Homeworld2 found at C:\\GOG Games\\Homeworld 2\\ (Wine prefix /home/me/Games/gog): it "
                             "is the game folder now.\r\n";
    LauncherLog::append(FoundGames::takenNote(gog));
    EXPECT_EQ(folder.read("modgate.log"), note);
    // The log now holds text without the note, which shows that append adds at the end and keeps
    // what was there.
    folder.write("modgate.log", "C:\\games>dir *.big\r\n");
    LauncherLog::append(FoundGames::takenNote(gog));
    EXPECT_EQ(folder.read("modgate.log"), "C:\\games>dir *.big\r\n" + note);

    // The file has to go first, since a folder cannot be made under a name already taken. A folder
    // of that name then makes opening the log fail.
    fs::remove(folder.path() / "modgate.log");
    fs::create_directory(folder.path() / "modgate.log");
    EXPECT_NO_THROW(LauncherLog::append("a log that cannot be opened is passed by"));
}

} // namespace
} // namespace modgate
