// The folder edit's companions: names the game cannot use, the reasons
// shown, the games found on the host and the folder picker.
#include "shell/GameChooserDialog.h"
#include "shell/ModListModel.h"
#include "shell/SkinLabel.h"
#include "shell/TForm1.h"

#include "core/tests/FakeInterpreter.h"
#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"
#include "shell/tests/LauncherTesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <future>
#include <memory>

namespace {

namespace fs = std::filesystem;
using modgate::test::FakeInterpreter;

// Checks how the launcher accepts, refuses and remembers a game folder, without running a real
// batch: the fake interpreter records each one in runs, and a test's effect writes the files the
// batch would have left. A folder comes in as text, from the chooser or from the folder dialog,
// and the outcome is read from Label6, its tooltip, the reporter and the files beside the
// launcher. WINEPREFIX and PATH belong to the whole process, so some tests also read them back
// after a choice. Opening a second form on the same temporary folder plays the part of a restart.
class GameFolder : public ::testing::Test {
protected:
    GameFolder() { folder.mapDrive('c', "drive_c"); }

    // The new form is built while the old one still exists, and replaces it afterwards. References
    // from an earlier call are dead from then on, so a test that restarts takes a new one.
    TForm1& open() {
        form = std::make_unique<TForm1>(interpreter.runner(), &reporter);
        return *form;
    }

    void doubleClickRow(int row) { modgate::test::doubleClickRow(*form, row); }

    // A Wine prefix of its own with the game in its drive C:.
    fs::path prefixWithGame(const std::string& name, const std::string& game) {
        const fs::path prefix = folder.path() / name;
        fs::create_directories(prefix / "drive_c");
        fs::create_directories(prefix / "dosdevices");
        // The target is relative to the folder holding the link, so it leads from dosdevices to
        // the drive_c beside it.
        fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
        // The game's path is joined without a separator, so it must end in a slash: lutris with
        // hw2/ gives lutris/drive_c/hw2/bin/release/Homeworld2.exe.
        folder.write(name + "/drive_c/" + game + "bin/release/Homeworld2.exe", "");
        folder.write(name + "/drive_c/" + game + "data/" + name + ".big", "");
        return prefix;
    }

    platform::test::TempFolder folder;
    FakeInterpreter interpreter;
    platform::test::RecordingReporter reporter;
    // Last member, so first destroyed: the interpreter and the reporter it was given are still
    // alive then.
    std::unique_ptr<TForm1> form;
};

TEST_F(GameFolder, AFolderWithNoWindows1252FormIsRefusedAndNeverSaved) {
    folder.write("drive_c/games/Homeworld2/bin/release/Homeworld2.exe", "");
    // Seven lines: the folder comes first, and line(1), the last mod, is empty here. The same text
    // is expected at the end.
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    TForm1& f = open();
    f.Edit_exe->setText(QString::fromUtf8("C:\\games\\日本\\"));
    EXPECT_EQ(f.Label6->text(), "Folder load failed..");
    EXPECT_TRUE(f.Label6->toolTip().contains(QString::fromUtf8("\"日\" has no Windows-1252 form")));
    EXPECT_TRUE(reporter.messages.empty()) << "typing is not applying";

    // Applying the text is what reports it; the edit alone only changed the status.
    f.Label7Click();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "The game folder C:\\games\\日本\\ cannot be used: \"日\" has no Windows-1252 form, "
                                    "which the game and its batch files need. The folder kept is "
                                    "C:\\games\\Homeworld2\\.");
    // Leaving the field applies the text again and so reports it a second time, and the file must
    // still hold the old folder.
    f.Edit_exeExit();
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(folder.read("settings.ini"), "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    // A character outside the basic plane is refused whole.
    f.Edit_exe->setText(QString::fromUtf8("C:\\🚀\\"));
    // The rocket takes two UTF-16 units in a QString. The tooltip has to quote the pair, since
    // half of it is no character.
    EXPECT_TRUE(f.Label6->toolTip().contains(QString::fromUtf8("\"🚀\"")));
}

TEST_F(GameFolder, TheStatusSaysWhatWasLookedForAndNotFound) {
    TForm1& f = open();
    f.Edit_exe->setText("C:\\nowhere\\");
    EXPECT_EQ(f.Label6->text(), "Folder load failed..");
    EXPECT_EQ(f.Label6->toolTip(),
              "Not found: C:\\nowhere\\bin\\release\\Homeworld2.exe (the game folder must hold "
              "bin\\release\\Homeworld2.exe).");
    // The text in the field stays the same and only the disk changes, so the second result shows
    // that Label7Click looks again instead of keeping the earlier answer.
    folder.write("drive_c/nowhere/bin/release/Homeworld2.exe", "");
    f.Label7Click();
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_TRUE(f.Label6->toolTip().isEmpty());
}

// "日本.big" and "🚀.big" come back from the listing as "??.big" and "?.big".
TEST_F(GameFolder, ModsWhoseNamesTheGameCannotUseAreMarkedAndRefused) {
    const std::string game = "drive_c/games/Homeworld2/";
    folder.write(game + "bin/release/Homeworld2.exe", "");
    for (const char* name : {"日本.big", "中国.big", "🚀.big", "a.big"})
        folder.write(game + "data/" + name, "");
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write(game + "data/modlist.txt", "??.big\r\n??.big\r\n?.big\r\na.big\r\n");
    };
    TForm1& f = open();
    f.Label5Click();
    const QAbstractItemModel* model = f.List_mod->model();
    ASSERT_EQ(model->rowCount(), 4);
    // 中国 comes before 日本, which fits the order of their first characters, U+4E2D and U+65E5.
    EXPECT_EQ(model->index(0, 0).data().toString(), QString::fromUtf8("中国.big (name not usable by the game)"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QString::fromUtf8("日本.big (name not usable by the game)"));
    EXPECT_EQ(model->index(2, 0).data().toString(), QString::fromUtf8("🚀.big (name not usable by the game)"));
    EXPECT_EQ(model->index(3, 0).data().toString(), "a.big");

    // The refresh above ran a batch. Without clearing it, an empty list could not show that the
    // refused launch ran none.
    interpreter.runs.clear();
    doubleClickRow(1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(reporter.messages[0], "Cannot launch the mod 日本.big: its name holds a character that has no "
                                    "Windows-1252 form, so the game cannot open it. Rename the archive.");
    EXPECT_TRUE(interpreter.runs.empty());
    EXPECT_FALSE(f.minimisedToTray());
    EXPECT_EQ(f.launcher().settings().line(1), "") << "not remembered for the Run button";
    f.Label4Click();
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_TRUE(interpreter.runs.empty());

    // A usable name in the same list still launches, so the refusal applies to the row and not to
    // the list.
    doubleClickRow(3);
    ASSERT_EQ(interpreter.runs.size(), 1u);
    EXPECT_TRUE(interpreter.runs[0].batch.find("-mod a.big") != std::string::npos);
}

TEST_F(GameFolder, TheChooserOffersWhatWasFoundAndOneClickTakesIt) {
    const fs::path lutris = prefixWithGame("lutris", "GOG Games/Homeworld 2/");
    const fs::path bottle = prefixWithGame("bottle", "games/Homeworld2/");
    folder.write("settings.ini", "C:\\where I put it\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    interpreter.effect = [&](const FakeInterpreter::Run& run) {
        // Answers only the listing batch, and only in the bottle prefix. bottle.big in the mod
        // list therefore shows that choosing a row refreshes the list too.
        if (run.batch.find("dir *.big") != std::string::npos)
            folder.write("bottle/drive_c/games/Homeworld2/data/modlist.txt", "bottle.big\r\n");
    };
    TForm1& f = open();
    int searches = 0;
    f.setGameSearch([&] {
        ++searches;
        return std::vector<modgate::FoundGame>{{"C:\\GOG Games\\Homeworld 2\\", lutris},
                                               {"C:\\games\\Homeworld2\\", bottle}};
    });
    f.offerFoundGames();
    EXPECT_EQ(f.Edit_exe->text(), "C:\\where I put it\\") << "the player's folder stays";
    ASSERT_TRUE(f.ChooserDialog->isVisible());
    ASSERT_EQ(f.gameChooser()->count(), 2);
    EXPECT_EQ(f.gameChooser()->item(0)->text(), QString::fromUtf8("Wine prefix lutris — C:\\GOG Games\\Homeworld 2\\"));

    // Item views take mouse events on their viewport, and visualItemRect gives positions in the
    // viewport's coordinates.
    QTest::mouseClick(f.gameChooser()->viewport(), Qt::LeftButton, {},
                      f.gameChooser()->visualItemRect(f.gameChooser()->item(1)).center());
    EXPECT_EQ(f.Edit_exe->text(), "C:\\games\\Homeworld2\\");
    EXPECT_FALSE(f.ChooserDialog->isVisible());
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_EQ(std::getenv("WINEPREFIX"), bottle.string()) << "batches and the game run in the game's prefix";
    EXPECT_EQ(folder.read("wineprefix.txt"), bottle.string() + "\r\n");
    ASSERT_EQ(f.launcher().modList().entries(), std::vector<std::string>{"bottle.big"});

    f.Label1Click();
    EXPECT_EQ(folder.read("settings.ini"), "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    EXPECT_EQ(searches, 1);

    // The next start takes its drive letters from the kept prefix...
    ::unsetenv("WINEPREFIX");
    TForm1& again = open();
    EXPECT_EQ(std::getenv("WINEPREFIX"), bottle.string());
    again.Label7Click();
    EXPECT_EQ(again.Label6->text(), "Folder load sucess..");
    // ...unless the launcher is started with a WINEPREFIX of its own.
    ::setenv("WINEPREFIX", (folder.path() / "wineprefix").c_str(), 1);
    // The kept wineprefix.txt still names the bottle, so this start has both sources and the
    // environment has to win.
    TForm1& explicitly = open();
    EXPECT_EQ(std::getenv("WINEPREFIX"), (folder.path() / "wineprefix").string());
    EXPECT_TRUE(explicitly.Edit_exe->toolTip().endsWith("Wine prefix " +
                                                        QString::fromStdString((folder.path() / "wineprefix").string()) +
                                                        " (from WINEPREFIX), run with wine from PATH"))
        << explicitly.Edit_exe->toolTip().toStdString();
}

TEST_F(GameFolder, AFirstStartTakesTheOneGameFoundAndSaysSo) {
    const fs::path lutris = prefixWithGame("lutris", "GOG Games/Homeworld 2/");
    interpreter.effect = [&](const FakeInterpreter::Run&) {
        folder.write("lutris/drive_c/GOG Games/Homeworld 2/data/modlist.txt", "lutris.big\r\n");
    };
    // No settings.ini was written, so this counts as a first start, and a single find is applied
    // without a click.
    TForm1& f = open();
    f.setGameSearch([&] { return std::vector<modgate::FoundGame>{{"C:\\GOG Games\\Homeworld 2\\", lutris}}; });
    f.offerFoundGames();
    EXPECT_EQ(f.Edit_exe->text(), "C:\\GOG Games\\Homeworld 2\\");
    // The row comes from the fake listing, so taking the game also refreshed the mod list.
    EXPECT_EQ(f.List_mod->model()->rowCount(), 1);
    EXPECT_EQ(folder.read("modgate.log"),
              "Game folder C:\\GOG Games\\Homeworld 2\\: Wine prefix " + lutris.string() +
                  " (chosen with the game folder), run with wine from PATH\r\n"
                  "Homeworld2 found at C:\\GOG Games\\Homeworld 2\\ (Wine prefix " + lutris.string() +
                  "): it is the game folder now.\r\n");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(GameFolder, OneFindIsOnlyOfferedWhenThePlayerHasSetAFolder) {
    const fs::path lutris = prefixWithGame("lutris", "hw2/");
    // This saved folder is the difference from the first start above: the single find is offered
    // in the chooser but not applied.
    folder.write("settings.ini", "C:\\where I put it\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    TForm1& f = open();
    f.setGameSearch([&] { return std::vector<modgate::FoundGame>{{"C:\\hw2\\", lutris}}; });
    f.offerFoundGames();
    EXPECT_EQ(f.Edit_exe->text(), "C:\\where I put it\\");
    EXPECT_EQ(f.gameChooser()->count(), 1);
    EXPECT_TRUE(f.ChooserDialog->isVisible());
    EXPECT_TRUE(interpreter.runs.empty());
}

// A settings.ini saved at a first start holds no folder: the next start shows
// the default, not an empty field, and takes a game installed since.
TEST_F(GameFolder, ASettingsFileWithNoFolderIsAFirstStartAgain) {
    TForm1& first = open();
    // An empty search leaves nothing to take or choose, so the tooltip has to tell the player to
    // type the folder.
    first.setGameSearch([] { return std::vector<modgate::FoundGame>{}; });
    first.offerFoundGames();
    EXPECT_EQ(first.Label6->text(), "Folder load failed..");
    EXPECT_TRUE(first.Label6->toolTip().contains("Type your Homeworld2 folder in the field above"))
        << first.Label6->toolTip().toStdString();
    // The default folder that failed is not written as the player's choice: all seven lines are
    // saved empty.
    first.Label1Click();
    ASSERT_EQ(folder.read("settings.ini"), "\r\n\r\n\r\n\r\n\r\n\r\n\r\n");

    const fs::path lutris = prefixWithGame("lutris", "hw2/");
    TForm1& f = open();
    EXPECT_EQ(f.Edit_exe->text(), "C:\\games\\Homeworld2\\");
    // The default folder is shown without a verdict, neither failed nor loaded, until the search
    // has been offered.
    EXPECT_EQ(f.Label6->text(), "");
    f.setGameSearch([&] { return std::vector<modgate::FoundGame>{{"C:\\hw2\\", lutris}}; });
    f.offerFoundGames();
    EXPECT_EQ(f.Edit_exe->text(), "C:\\hw2\\") << "the one game found is taken";
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
}

// Typed on from a folder, a character with no Windows-1252 form keeps the
// folder from before the typing, not the text typed just before it.
TEST_F(GameFolder, AnUnusableCharacterKeepsTheFolderFromBeforeTheTyping) {
    folder.write("settings.ini", "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    TForm1& f = open();
    f.show();
    f.Edit_exe->setFocus();
    f.Edit_exe->selectAll();
    QTest::keyClicks(f.Edit_exe, "C:\\games\\");
    // Typed one character at a time, as an input method hands them over.
    for (const QChar c : QString::fromUtf8("日本\\"))
        f.Edit_exe->insert(c);
    f.Label7Click();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("The folder kept is C:\\games\\Homeworld2\\."), std::string::npos)
        << reporter.messages[0];
    f.Edit_exeExit();
    EXPECT_EQ(folder.read("settings.ini"), "C:\\games\\Homeworld2\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
}

TEST_F(GameFolder, TheFolderPickerStartsInDriveCAndFillsTheField) {
    folder.write("drive_c/Program Files/Sierra/Homeworld2/bin/release/Homeworld2.exe", "");
    TForm1& f = open();
    QString started;
    f.setFolderDialog([&](const QString& start) {
        started = start;
        // The dialog returns a host path without a final slash; the field must show it as a drive
        // C: path with a final backslash.
        return QString::fromStdString((folder.path() / "drive_c/Program Files/Sierra/Homeworld2").string());
    });
    QTest::mouseClick(f.ButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(started.toStdString(), (folder.path() / "drive_c").string());
    EXPECT_EQ(f.Edit_exe->text(), "C:\\Program Files\\Sierra\\Homeworld2\\");
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    // 37 is the length of the first line: 35 characters of folder and 2 for the line end. Later
    // lines are not compared.
    EXPECT_EQ(folder.read("settings.ini").substr(0, 37), "C:\\Program Files\\Sierra\\Homeworld2\\\r\n");

    // An empty string is how a cancelled dialog reports back.
    f.setFolderDialog([](const QString&) { return QString(); });
    QTest::mouseClick(f.ButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(f.Edit_exe->text(), "C:\\Program Files\\Sierra\\Homeworld2\\") << "a cancelled dialog changes nothing";
}

// Whichever way a folder is chosen, the batches and the game run in the
// prefix that folder belongs to, and the folder's tooltip and the log say so.
TEST_F(GameFolder, ThePrefixFollowsTheFolderHoweverItIsChosen) {
    // Taken before any form can change it, for comparing with PATH after a choice.
    const std::string path = std::getenv("PATH");
    const fs::path lutris = prefixWithGame("lutris", "GOG Games/Homeworld 2/");
    const fs::path pfx = prefixWithGame("steam/steamapps/compatdata/244160/pfx", "hw2/");
    const fs::path wine = folder.write("steam/steamapps/common/Proton 9.0/files/bin/wine", "");
    folder.write("plain/hw2/bin/release/Homeworld2.exe", "");
    TForm1& f = open();
    f.setGameSearch([&] { return std::vector<modgate::FoundGame>{{"C:\\hw2\\", pfx}}; });
    // The default folder holds no game here, so applying it fails and brings up the chooser.
    f.Label7Click();
    QTest::mouseClick(f.gameChooser()->viewport(), Qt::LeftButton, {},
                      f.gameChooser()->visualItemRect(f.gameChooser()->item(0)).center());
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_EQ(folder.read("wineprefix.txt"), pfx.string() + "\r\n");
    EXPECT_EQ(std::getenv("PATH"), wine.parent_path().string() + ":" + path) << "the game runs with Proton's wine";
    EXPECT_TRUE(f.Edit_exe->toolTip().endsWith(QString::fromStdString("Wine prefix " + pfx.string() +
                                                                       " (chosen with the game folder), run with "
                                                                       "Proton's wine " + wine.string())));

    // The folder dialog picks a Lutris game: its prefix, not Proton's, and the system's wine.
    f.setFolderDialog([&](const QString&) {
        return QString::fromStdString((lutris / "drive_c/GOG Games/Homeworld 2").string());
    });
    QTest::mouseClick(f.ButtonBrowse, Qt::LeftButton);
    EXPECT_EQ(f.Edit_exe->text(), "C:\\GOG Games\\Homeworld 2\\");
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    EXPECT_EQ(folder.read("wineprefix.txt"), lutris.string() + "\r\n");
    EXPECT_EQ(std::getenv("WINEPREFIX"), lutris.string());
    // PATH has to be exactly the original again, without the Proton folder put in front for the
    // previous choice.
    EXPECT_EQ(std::getenv("PATH"), path);

    // A Linux path typed in, in no prefix: nothing is remembered and the start's prefix is back.
    f.Edit_exe->setText(QString::fromStdString((folder.path() / "plain/hw2/").string()));
    f.Label7Click();
    EXPECT_EQ(f.Label6->text(), "Folder load sucess..");
    // The wineprefix.txt from the Lutris choice must be gone. If it stayed, the next start could
    // go back to that prefix.
    EXPECT_FALSE(fs::exists(folder.path() / "wineprefix.txt"));
    EXPECT_EQ(std::getenv("WINEPREFIX"), (folder.path() / "wineprefix").string());
    EXPECT_EQ(folder.read("modgate.log"),
              "Game folder C:\\hw2\\: Wine prefix " + pfx.string() +
                  " (chosen with the game folder), run with Proton's wine " + wine.string() + "\r\n" +
                  "Game folder " + (lutris / "drive_c/GOG Games/Homeworld 2").string() + ": Wine prefix " +
                  lutris.string() + " (chosen with the game folder), run with wine from PATH\r\n" +
                  "Game folder " + (folder.path() / "plain/hw2/").string() + ": Wine prefix " +
                  (folder.path() / "wineprefix").string() + " (from WINEPREFIX), run with wine from PATH\r\n");
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one message.
    EXPECT_TRUE(reporter.messages.empty()) << reporter.messages.front();
}

TEST_F(GameFolder, TheChooserCoversNoControlNamesEachRowAndClosesOnEscape) {
    const std::string longSteam = "/home/me/.local/share/Steam/steamapps/common/Homeworld Remastered Collection/"
                                  "Homeworld2Classic/";
    // Three entries share one folder text, so their rows differ only by the label made from the
    // prefix: homeworld-2 under Games gives Lutris: homeworld-2. In the last entry,
    // compatdata/244160 gives Steam: app 244160.
    const std::vector<modgate::FoundGame> games{
        {"C:\\GOG Games\\Homeworld 2\\", "/home/me/.wine"},
        {"C:\\GOG Games\\Homeworld 2\\", "/home/me/Games/homeworld-2"},
        {"C:\\GOG Games\\Homeworld 2\\", "/home/me/.var/app/com.usebottles.bottles/data/bottles/bottles/HW2"},
        {longSteam, "/home/me/.local/share/Steam/steamapps/compatdata/244160/pfx"},
    };
    TForm1& f = open();
    f.show();
    f.setGameSearch([&] { return games; });
    f.Label7Click();
    ASSERT_NE(f.ChooserDialog, nullptr);
    ASSERT_TRUE(f.ChooserDialog->isVisible());
    EXPECT_TRUE(f.ChooserDialog->isWindow());
    EXPECT_FALSE(f.ChooserDialog->frameGeometry().intersects(f.frameGeometry())) << "it lies over the launcher";

    QListWidget* list = f.gameChooser();
    ASSERT_EQ(list->count(), 4);
    const QString dash = QString::fromUtf8(" \u2014 ");
    EXPECT_EQ(list->item(0)->text(), "Wine" + dash + "C:\\GOG Games\\Homeworld 2\\");
    EXPECT_EQ(list->item(1)->text(), "Lutris: homeworld-2" + dash + "C:\\GOG Games\\Homeworld 2\\");
    EXPECT_EQ(list->item(2)->text(), "Bottles (Flatpak): HW2" + dash + "C:\\GOG Games\\Homeworld 2\\");
    // The long Steam path is cut in its middle: both its ends show, and all of it in the tooltip.
    const QString steam = list->item(3)->text();
    EXPECT_TRUE(steam.startsWith("Steam: app 244160" + dash + "/home/me")) << steam.toStdString();
    EXPECT_TRUE(steam.endsWith("Homeworld2Classic/")) << steam.toStdString();
    EXPECT_TRUE(steam.contains(QChar(0x2026))) << steam.toStdString();
    // Measured in the list's own font, the shortened row has to fit the viewport.
    EXPECT_LE(list->fontMetrics().horizontalAdvance(steam), list->viewport()->width());
    EXPECT_EQ(list->item(3)->toolTip(), QString::fromStdString(longSteam) +
                                            "\nWine prefix /home/me/.local/share/Steam/steamapps/compatdata/244160/pfx");

    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(f.ChooserDialog->isVisible());
    f.Label7Click();
    ASSERT_TRUE(f.ChooserDialog->isVisible());
    QTest::mouseClick(f.ChooserDialog->ButtonNone, Qt::LeftButton);
    EXPECT_FALSE(f.ChooserDialog->isVisible());
    EXPECT_EQ(f.Edit_exe->text(), "C:\\games\\Homeworld2\\") << "none of these keeps the folder";
    EXPECT_TRUE(interpreter.runs.empty());
}

// A search through a huge drive must not hold the window up: it runs in the
// background and its finds are offered when they come.
TEST_F(GameFolder, TheSearchRunsInTheBackgroundAndItsFindsComeAfter) {
    const fs::path lutris = prefixWithGame("lutris", "GOG Games/Homeworld 2/");
    folder.write("settings.ini", "C:\\nowhere\\\r\n\r\n1\r\n1\r\n1\r\n\r\n\r\n");
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TForm1& f = open();
    // Both values are captured by copy because the search runs in the background. It blocks until
    // release is set, so the checks in between are made while it is certainly unfinished.
    f.setGameSearch([released, lutris] {
        released.wait();
        return std::vector<modgate::FoundGame>{{"C:\\GOG Games\\Homeworld 2\\", lutris}};
    });
    // A search run inside this call would never return, since release is only set further down.
    f.offerFoundGamesInBackground();
    EXPECT_TRUE(f.searchingForGames()) << "the window waited for the search";
    EXPECT_TRUE(f.Label6->toolTip().startsWith("Looking for Homeworld2"));
    EXPECT_EQ(f.ChooserDialog, nullptr);
    release.set_value();
    // qWaitFor processes events while it polls, which lets the background result reach the window.
    // After 5000 ms without an end the test stops here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.searchingForGames(); }, 5000));
    ASSERT_NE(f.ChooserDialog, nullptr);
    EXPECT_TRUE(f.ChooserDialog->isVisible());
    EXPECT_EQ(f.gameChooser()->count(), 1);
    EXPECT_EQ(f.Edit_exe->text(), "C:\\nowhere\\") << "the player's folder stays";
}

} // namespace
