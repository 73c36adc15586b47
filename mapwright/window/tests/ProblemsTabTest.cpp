// The "Problems" tab: the level check of each generation, and export with errors.
#include "window/tests/WindowFixture.h"

#include "window/BottomPages.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>

namespace mapwright {
namespace {

using ProblemsTab = test::WindowFixture;

// Two players on their start points, far enough apart.
const std::vector<std::string> kTwoPlayers{
    "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
    "Player0point=addPoint(\"StartPos0\",{-20000,0,0},{0,0,0})",
    "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
    "Player1point=addPoint(\"StartPos1\",{20000,0,0},{0,0,0})",
};

// The document holds six rows: four player rows, then "Local" as row 5 and the broken "ringADD" as
// row 6. The same two problems are followed through the list, the table, the export and the log
// before the memo and the options are changed.
TEST_F(ProblemsTab, GenerationShowsTheProblemsAndAClickFindsTheirRowsAndLines) {
    folder.mapDrive('d', "drive_d");
    // This path on the mapped drive D is where the export writes TempMap.level, which is read back
    // below. The directories are made before the window opens.
    const std::string levels = "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels";
    std::filesystem::create_directories(folder.path() / levels);
    open();
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    state().document.appendLines(kTwoPlayers);
    // "5000 10" lacks its comma, so Lua cannot parse the call. The text before the first "=" is
    // the row's key, and the problem messages quote it.
    state().document.appendLines({
        "Local=kept, never written",
        "ringADD=ringAdd(100,200,300,5000 10)",
    });
    auto* pages = control<QTabWidget>("PageControl1");
    auto* tab = control<QWidget>("TabSheetProblems");
    EXPECT_EQ(pages->indexOf(tab), pages->count() - 1);
    EXPECT_EQ(pages->tabText(pages->indexOf(tab)), "Problems");

    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);

    EXPECT_EQ(pages->tabText(pages->indexOf(tab)), "Problems (2)");
    auto* list = control<QListWidget>("ListBoxProblems");
    // An assertion that stops the test, because items 0 and 1 are dereferenced next.
    ASSERT_EQ(list->count(), 2);
    // The error stands first although its row comes after the warning's, so the list does not
    // simply follow the row order.
    EXPECT_TRUE(list->item(0)->text().startsWith("Error: Row 6 \"ringADD\": the game cannot read this line"))
        << list->item(0)->text().toStdString();
    EXPECT_TRUE(list->item(1)->text().startsWith("Warning: Row 5 with the key \"Local\" is never written"))
        << list->item(1)->text().toStdString();

    auto* objects = control<QTableView>("Objects");
    // List items are painted on the viewport and are no widgets of their own. The click therefore
    // goes to the viewport, at the middle of the rectangle that visualItemRect gives in viewport
    // coordinates.
    const auto click = [&](int item) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(item)).center());
    };
    // Messages count rows from 1 and the table model from 0: "Row 5" must lead to index 4, and
    // "Row 6" to index 5.
    click(1);
    EXPECT_EQ(pages->currentWidget(), objects);
    EXPECT_EQ(objects->currentIndex().row(), 4);
    EXPECT_TRUE(objects->selectionModel()->isRowSelected(4, {}));
    click(0);
    EXPECT_EQ(objects->currentIndex().row(), 5);
    // A click replaces the selection of the one before; rows do not pile up.
    EXPECT_FALSE(objects->selectionModel()->isRowSelected(4, {}));

    // Export writes as asked, then says that the level has an error.
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    EXPECT_TRUE(reporter.messages.empty());
    // The broken call is written to the file unchanged. An error in the level neither stops the
    // export nor raises a message, and shows up in the log and the status panel.
    EXPECT_NE(folder.read(levels + "/TempMap.level").find("ringAdd(100,200,300,5000 10)"), std::string::npos);
    EXPECT_EQ(state().log.lines().back(),
              "Warning: the exported level has 1 error; the game will not load it (see the Problems tab)");
    EXPECT_EQ(form->statusPanels[0]->text(), "Exported with 1 error");

    // A memo mended by hand is checked as it stands; a problem without rows shows its line.
    auto* memo = control<QPlainTextEdit>("MemoLevel");
    // Row 6 of the document still lacks its comma; just the memo text is mended. An export that
    // logs nothing more therefore shows that the check reads the memo, and that maxPlayers=3
    // beside two players is not logged as an error.
    memo->setPlainText(
        memo->toPlainText().replace("5000 10", "5000,10").replace("maxPlayers=2", "maxPlayers=3"));
    const std::size_t logLines = state().log.lines().size();
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    EXPECT_EQ(state().log.lines().size(), logLines);

    // With no rows and 0 players nothing is left to report, so the caption falls back to a count
    // of 0 and the next problem can come from the option alone.
    state().document.clear();
    state().options.setValue("Players", "0");
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    EXPECT_EQ(pages->tabText(pages->indexOf(tab)), "Problems (0)");
    state().options.setValue("Players", "two");
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    // This problem belongs to no row, so the click opens the memo instead of the table and selects
    // the whole line. Block 3 counts from 0: it is the fourth line.
    click(0);
    EXPECT_EQ(pages->currentWidget(), memo);
    EXPECT_EQ(memo->textCursor().block().blockNumber(), 3);
    EXPECT_EQ(memo->textCursor().selectedText(), "maxPlayers=two");
}

// Each generation checks again what changed since the last: a row broken in the
// middle of many is found, and once mended, the level is clean again.
TEST_F(ProblemsTab, EachGenerationSeesTheRowsChangedSinceTheLast) {
    open();
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    state().document.appendLines(kTwoPlayers);
    // i = 50 gives x = 5000 at index 4 + 50 = 54, the row changed below. With the four player rows
    // the document has 104 rows.
    for (int i = 0; i < 100; ++i)
        state().document.appendLine("ringADD=addPebble(\"rock1\",{" + std::to_string(i * 100) +
                                    ",0,0},0,0,0)");
    auto* pages = control<QTabWidget>("PageControl1");
    auto* tab = control<QWidget>("TabSheetProblems");
    auto* list = control<QListWidget>("ListBoxProblems");
    auto* generate = control<QPushButton>("ButtonGenerate");

    // The first generation must find nothing, so that what the later ones list comes from the
    // edits between them.
    QTest::mouseClick(generate, Qt::LeftButton);
    EXPECT_EQ(pages->tabText(pages->indexOf(tab)), "Problems (0)");

    // setValue takes an index from 0 and replaces the value alone: index 54 is "Row 55" in the
    // message, and its key stays "ringADD".
    state().document.setValue(54, "addPebble(\"rock1\",{5000,0,0},0,0 0)");
    QTest::mouseClick(generate, Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("Error: Row 55 \"ringADD\": the game cannot read this line"))
        << list->item(0)->text().toStdString();

    // One row is mended and another added before the same generation. A count of 1 then shows both
    // that the old error is gone and that the new row 105 was checked; its z of -90000 is what
    // sets it apart from the pebbles at z 0.
    state().document.setValue(54, "addPebble(\"rock1\",{5000,0,0},0,0,0)");
    state().document.appendLine("ringADD=addPebble(\"rock1\",{1200,3000,-90000},0,0,0)");
    QTest::mouseClick(generate, Qt::LeftButton);
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith("Warning: Row 105 \"ringADD\": the addPebble object at "
                                                 "{1200,3000,-90000} lies outside the playing area"))
        << list->item(0)->text().toStdString();
}

} // namespace
} // namespace mapwright
