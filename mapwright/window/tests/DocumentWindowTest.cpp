// The "Players" tab, the "Objects" grid, and generating and exporting a level.
#include "window/tests/WindowFixture.h"

#include "window/BottomPages.h"
#include "window/LevelDocumentModel.h"

#include "document/tests/LuaSyntax.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

// Fixture for the tests below. Players are selected by a real click in the list, so the window's
// handlers run, while placing goes straight to placePlayer on the state and needs neither the map
// picture nor a pointer position.
struct DocumentWindow : test::WindowFixture {
    QTableView* objects() { return control<QTableView>("Objects"); }
    void selectPlayer(int n) {
        openTab("Players");
        auto* list = control<QListWidget>("ListBoxStartLocation");
        // visualItemRect answers in viewport coordinates, so the click has to go to the viewport
        // and not to the list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(n)).center());
    }
    // The start point is written with y and z exchanged: place(100, 200, 300) gives addPoint with
    // {100,300,200}.
    void place(int x, int y, int z) {
        placePlayer(state().document, state().log, state().playerParameters, x, y, z);
    }
};

TEST_F(DocumentWindow, SelectingAPlayerSetsItsParametersTheToolAndTheMarkStyle) {
    open();
    openTab("Players");
    auto* list = control<QListWidget>("ListBoxStartLocation");
    // Rows and player numbers both run from 0 to 5, which is why selectPlayer can use the number
    // as the row.
    ASSERT_EQ(list->count(), 6);
    EXPECT_EQ(list->item(5)->text(), "Player5");
    // Other tools are clicked first, so the checks further down show that selecting a player
    // switches them off.
    control<QToolButton>("ToolButtonObject")->click();
    control<QToolButton>("ToolButtonlocal")->click();
    EXPECT_TRUE(state().tools.local);

    selectPlayer(3);
    const auto* grid = control<QTableView>("ValueListEditorStartLocation");
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), "3");
    EXPECT_EQ(grid->model()->index(4, 0).data().toString(), "startPos");
    EXPECT_EQ(grid->model()->index(4, 1).data().toString(), "3");
    // Column 0 holds the parameter names and stays fixed; only the values in column 1 can be
    // edited.
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(1, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->model()->flags(grid->model()->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(control<QToolButton>("ToolButtonPlayerStart")->isChecked());
    EXPECT_FALSE(control<QToolButton>("ToolButtonObject")->isChecked());
    EXPECT_FALSE(control<QToolButton>("ToolButtonlocal")->isChecked());
    EXPECT_EQ(state().tools, PlacementTools::only(&PlacementTools::players));
    EXPECT_EQ(state().markStyle.autoColour, colourInt(0, 0, 255));
    // Integer division, which gives a radius of 50.
    EXPECT_EQ(state().markStyle.autoRadius, 2500000 / 50000);

    // Keyboard selection works the same way.
    list->setFocus();
    // Down moves from row 3 to row 4, so the id becomes 4 without a click.
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(state().playerParameters.lookup("id"), "4");
}

TEST_F(DocumentWindow, PlacedPlayersShowInTheGridAndDeletePlayerRemovesThem) {
    open();
    // The tester follows the model's signals through every change in this test, and Fatal ends the
    // run at the first inconsistent one.
    QAbstractItemModelTester tester(objects()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    selectPlayer(1);
    auto* grid = control<QTableView>("ValueListEditorStartLocation");
    // The quotes are part of the value: the row is later expected to contain name="Hiigaran"
    // exactly as entered here.
    grid->model()->setData(grid->model()->index(1, 1), "\"Hiigaran\"");
    place(100, 200, 300);
    selectPlayer(0);
    place(1, 2, 3);
    // One placement adds two rows, the player and its start point, so two players make four.
    ASSERT_EQ(objects()->model()->rowCount(), 4);
    EXPECT_EQ(objects()->model()->headerData(0, Qt::Horizontal).toString(), "Object");
    EXPECT_EQ(objects()->model()->index(0, 1).data().toString(),
              "player[1]={id=1,name=\"Hiigaran\",resources=1500,raceID=2,startPos=1,}");
    EXPECT_EQ(objects()->model()->index(1, 1).data().toString(),
              "addPoint(\"StartPos1\",{100,300,200},{0,0,0})");

    selectPlayer(1);
    QTest::mouseClick(control<QPushButton>("Delete_Player"), Qt::LeftButton);
    // Both rows of player 1 are gone, and the rows of player 0 have moved up from 2 and 3 to 0 and
    // 1.
    ASSERT_EQ(objects()->model()->rowCount(), 2);
    EXPECT_EQ(objects()->model()->index(0, 0).data().toString(), "Player0");
}

// Only a real selection by click or keyboard selects a player: focus moving
// into the list, a right click and a deselecting Ctrl+click select nobody, and
// Delete_Player with no selected item deletes nothing.
TEST_F(DocumentWindow, OnlyARealSelectionSelectsAPlayer) {
    open();
    openTab("Players");
    auto* list = control<QListWidget>("ListBoxStartLocation");
    // Keyboard focus is only given inside an active window; without this the Backtab below could
    // not move it.
    QApplication::setActiveWindow(form.get());
    auto* deleteButton = control<QPushButton>("Delete_Player");
    deleteButton->setFocus();
    // This relies on the list coming just before the button in the tab order.
    QTest::keyClick(deleteButton, Qt::Key_Backtab); // the focus moves back into the list
    ASSERT_TRUE(list->hasFocus());
    ASSERT_EQ(list->currentRow(), 0); // Qt makes the first entry current, selecting nothing
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(2)).center());
    EXPECT_FALSE(state().playerParameters.selectedPlayer());
    EXPECT_FALSE(state().tools.players);
    EXPECT_TRUE(list->selectedItems().isEmpty());

    selectPlayer(2);
    place(1, 2, 3);
    ASSERT_EQ(state().document.size(), 2u);
    // Ctrl+click takes the selection off the item, but Qt can still treat it as the current one.
    // The deletion must therefore go by the selected items, or the two rows placed above would
    // disappear.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualItemRect(list->item(2)).center());
    ASSERT_TRUE(list->selectedItems().isEmpty());
    QTest::mouseClick(control<QPushButton>("Delete_Player"), Qt::LeftButton);
    EXPECT_EQ(state().document.size(), 2u);
}

// A press on one player and a release on another, the button held between,
// selects the one under the release.
TEST_F(DocumentWindow, ADragEndingOnAPlayerSelectsIt) {
    open();
    openTab("Players");
    auto* list = control<QListWidget>("ListBoxStartLocation");
    const QPoint first = list->visualItemRect(list->item(1)).center();
    const QPoint last = list->visualItemRect(list->item(4)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
    // The move is built by hand to carry the right buttons: none changed, the left one still held.
    // The view then sees a drag and not a plain hover.
    QMouseEvent move(QEvent::MouseMove, last, list->viewport()->mapToGlobal(last), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(state().playerParameters.selectedPlayer(), 4);
    EXPECT_EQ(state().playerParameters.lookup("id"), "4");
}

TEST_F(DocumentWindow, TheGridEditsInPlaceRemovesWithCtrlDeleteAndClears) {
    open();
    QAbstractItemModelTester tester(objects()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The text before "=" becomes the key and the rest the value; the empty line becomes a blank
    // row at index 1.
    state().document.appendLines({"local=a", "", "ringADD=b"});
    auto* model = objects()->model();

    // Escape while editing puts the old text back.
    const QModelIndex value = model->index(0, 1);
    objects()->setCurrentIndex(value);
    objects()->edit(value);
    // The view creates the line edit as its child when editing starts, so it can be looked up only
    // after edit().
    auto* editor = objects()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // This changes the editor alone. The document takes the text when the edit is committed, and
    // Escape drops it before that.
    editor->setText("changed");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(state().document.text(0), "local=a");

    // Writing to column 0 replaces the key and keeps the value, so "ringADD=b" becomes "Nebula=b".
    EXPECT_TRUE(model->setData(model->index(2, 0), "Nebula"));
    EXPECT_EQ(state().document.text(2), "Nebula=b");

    // Choosing the blank row with the mouse makes the next placement fill it; a
    // right click on another row chooses nothing.
    QTest::mouseClick(objects()->viewport(), Qt::LeftButton, {},
                      objects()->visualRect(model->index(1, 0)).center());
    QTest::mouseClick(objects()->viewport(), Qt::RightButton, {},
                      objects()->visualRect(model->index(2, 0)).center());
    selectPlayer(2);
    place(0, 0, 0);
    // The player row fills the chosen blank row 1, and its point, having no blank row to take,
    // goes to the end at index 3.
    EXPECT_EQ(state().document.key(1), "Player2");
    EXPECT_EQ(state().document.key(3), "Player2point");

    objects()->setCurrentIndex(model->index(0, 0));
    objects()->setFocus();
    // Removes "local=a" and leaves three rows, the number that the plain Delete below must not
    // change.
    QTest::keyClick(objects(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(state().document.key(0), "Player2");
    QTest::keyClick(objects(), Qt::Key_Delete);
    EXPECT_EQ(state().document.size(), 3u) << "Delete alone removes nothing";

    control<QAction>("Clear1")->trigger();
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_TRUE(state().document.empty());
}

TEST_F(DocumentWindow, CtrlDeleteKeepsTheCurrentRowWhereItWas) {
    open();
    state().document.appendLines({"a=1", "b=2", "c=3", "d=4", ""});
    auto* model = objects()->model();

    // Pressed twice on "b", it removes "b" then "c", the rows that moved up into its place,
    // and never the row above.
    objects()->setCurrentIndex(model->index(1, 1));
    objects()->setFocus();
    QTest::keyClick(objects(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(objects(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(state().document.size(), 3u);
    EXPECT_EQ(state().document.text(0), "a=1");
    EXPECT_EQ(state().document.text(1), "d=4");
    // Rows "a=1", "d=4" and the blank one are left, and the current row is still 1, now on "d=4".
    EXPECT_EQ(objects()->currentIndex().row(), 1);

    // On the last row the current row stays the last; here the blank row, so a placement fills it.
    objects()->setCurrentIndex(model->index(1, 0));
    QTest::keyClick(objects(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(objects()->currentIndex().row(), 1);
    // Only "a=1" and the blank row are left here. The player fills row 1 and its point is
    // appended, which makes three rows again.
    selectPlayer(0);
    place(0, 0, 0);
    EXPECT_EQ(state().document.key(1), "Player0");
    EXPECT_EQ(state().document.size(), 3u);
}

TEST_F(DocumentWindow, TheLogShowsItsNewestLinesAlsoWhenTheyArriveBehindAnotherTab) {
    open();
    auto* log = control<QPlainTextEdit>("MemoLog");
    auto* pages = control<QTabWidget>("PageControl1");
    // The log has to be hidden while the lines arrive, or the test would cover only the simple
    // case of a visible memo.
    ASSERT_NE(pages->currentWidget(), log);
    for (int i = 0; i < 200; ++i)
        state().log.add(std::to_string(i));

    pages->setCurrentWidget(log);
    QApplication::processEvents();
    // Without an overflow, value and maximum would both be 0 and the next check would pass without
    // any scrolling.
    EXPECT_GT(log->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(log->verticalScrollBar()->value(), log->verticalScrollBar()->maximum());
}

// The whole road: a workspace with a game folder on drive D:, a player placed,
// the level generated and exported, the file read back from the disk.
TEST_F(DocumentWindow, GenerateAndExportWriteTheLevelIntoTheGameFolder) {
    // Drive D: leads to a folder inside the test's own workspace, so the export path can be used
    // without a real drive.
    folder.mapDrive('d', "drive_d");
    const std::string levels = "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels";
    // The export does not create this folder itself; ExportFailuresAreShownAndChangeNothing shows
    // the error that appears when it is missing.
    std::filesystem::create_directories(folder.path() / levels);
    // The files are written before open(), because creating the window runs the start-up.
    folder.write("data/headerScript.ini", "-- header\r\n");
    folder.write("scripts/fog.txt", "-- fog script\r\n");
    open();
    openTab("Scripts");
    auto* scripts = control<QAbstractItemView>("CheckListBoxScripts")->model();
    // Ticks the script through the model's check state, which spares the test from hitting the
    // small check box with the mouse.
    scripts->setData(scripts->index(0, 0), Qt::Checked, Qt::CheckStateRole);

    selectPlayer(1);
    place(1200, -3400, 500);
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);

    EXPECT_TRUE(reporter.messages.empty());
    const std::string level = folder.read(levels + "/TempMap.level");
    // The two rows of one placement end up in different places: the player row stands before
    // DetermChunk, the point inside it. The ticked script goes in after the world bounds, just
    // before that function's "end". The file uses "\r\n" line ends throughout.
    EXPECT_EQ(level, "-- Generated by Morvane Map Editor by Tesk\r\n\r\n"
                     "-- header\r\n\r\n"
                     "levelDesc=\"Kx9generator\"\r\nmaxPlayers=2\r\n\r\n\r\nplayer = {}\r\n\r\n"
                     "player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}\r\n\r\n"
                     "function DetermChunk()\r\n"
                     "addPoint(\"StartPos1\",{1200,500,-3400},{0,0,0})\r\n"
                     "setWorldBoundsInner({0, 0, 0}, {50000,50000,50000})\r\n"
                     "setWorldBoundsOuter({0, 0, 0}, {51000,51000,51000})\r\n"
                     "-- fog script\r\n\r\n"
                     "end\r\n\r\nfunction NonDetermChunk()\r\nfogSetActive(0)\r\nsetGlareIntensity(0)\r\n"
                     "setLevelShadowColour(0, 0, 0, 1)\r\nsetSensorsManagerCameraDistances(61000, 120000)\r\n"
                     "loadBackground(\"m04\")\r\nend\r\n");
    EXPECT_TRUE(test::luaAccepts(level));
    // The memo holds the same script text with "\n" line ends, unlike the file.
    EXPECT_EQ(control<QPlainTextEdit>("MemoScript")->toPlainText(), "-- fog script\n");
    EXPECT_TRUE(control<QPushButton>("Export_Level")->isEnabled());

    // A hand edit of the memo is what export writes.
    control<QPlainTextEdit>("MemoLevel")->setPlainText("-- by hand");
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    // The memo text had no line end; the export adds one.
    EXPECT_EQ(folder.read(levels + "/TempMap.level"), "-- by hand\r\n");
}

TEST_F(DocumentWindow, ExportFailuresAreShownAndChangeNothing) {
    // The drive exists but the level folder on it does not, so the first export fails when it
    // creates the file.
    folder.mapDrive('d', "drive_d");
    open();
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    const QString script = control<QPlainTextEdit>("MemoLevel")->toPlainText();
    // Proves that a script was really generated. Two empty memos would also compare equal after
    // the failed export.
    EXPECT_EQ(script.count('\n'), 21);

    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    // The message names the path on drive D:, not the workspace folder that stands behind it.
    EXPECT_EQ(
        reporter.messages,
        Lines{
            "Cannot create file D:\\homeworld2\\Data\\leveldata\\multiplayer\\morvanelevels\\TempMap.level"});
    EXPECT_EQ(control<QPlainTextEdit>("MemoLevel")->toPlainText(), script);

    const std::string levels = "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels";
    folder.write(levels + "/TempMap.level", "old\r\n");
    // The folder exists by now, so this second failure comes from a file that is there but
    // read-only, and its old content must survive.
    std::filesystem::permissions(folder.path() / levels / "TempMap.level", std::filesystem::perms(0444));
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    // The reporter keeps the first message, so two means that the second export reported exactly
    // one more.
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(folder.read(levels + "/TempMap.level"), "old\r\n");
    EXPECT_EQ(state().options.rows(), OptionStore::defaultRows());
}

TEST_F(DocumentWindow, AScriptThatCannotBeLoadedLeavesExportOff) {
    open();
    // A ticked script that cannot be read, whether or not the "Scripts" tab was opened.
    state().scripts.list({"/proc/self/mem"});
    // Linux lets a process open /proc/self/mem, but reading from its start fails, so the error
    // comes from the read and not from a missing file. The tick is set on the state directly,
    // without the "Scripts" tab.
    state().scripts.setTicked(0, true);
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);

    EXPECT_EQ(reporter.messages, Lines{"Cannot read file /proc/self/mem"});
    EXPECT_FALSE(control<QPushButton>("Export_Level")->isEnabled());
    // The text stops after the outer world bounds, the point where the script would have been
    // inserted. The closing "end" and NonDetermChunk are absent, so the memo holds only part of a
    // level while export is off.
    EXPECT_TRUE(control<QPlainTextEdit>("MemoLevel")->toPlainText().endsWith("{51000,51000,51000})\n"));
}

} // namespace
} // namespace mapwright
