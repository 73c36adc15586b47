// Start-up and the "Options" tab: lists, option store, apply options.
#include "window/tests/WindowFixture.h"

#include "window/LeftPages.h"
#include "window/LocalTab.h"
#include "window/PlayersTab.h"

#include "platform/TextFile.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <tuple>

namespace mapwright {
namespace {

using test::itemTexts;

using Lines = std::vector<std::string>;

// These tests prepare files in a temporary folder, open the window and look at what start-up made
// of them: lists, option grid, log, height slider and reported errors. Files that start-up should
// read are therefore written before open(). Later tests edit the option grid and apply it with
// Enter or Button7, then compare the file on disk with the state in memory. After open() the
// relative name option.ini and scripts/option.ini in the folder mean the same file, and several
// tests rely on that. The grid helpers have a side effect: they bring the "Options" tab to the
// front.
struct StartUp : test::WindowFixture {
    // The option grid, on its tab opened as the map maker opens it.
    QTableView* grid() {
        // Done on every call, so cell() switches tabs too. A test that needs another page in front
        // must open it again afterwards.
        openTab("Options");
        return control<QTableView>("ValueListEditorOption");
    }
    QString cell(int row, int column) { return grid()->model()->index(row, column).data().toString(); }
    QString log() { return control<QPlainTextEdit>("MemoLog")->toPlainText(); }
};

// The two text files are written in reverse order to show that the script list is sorted, and
// set.obx shows that such files go to the other list. The names inside asteroidADD.txt keep their
// order in the file: rock, then ice.
TEST_F(StartUp, FillsTheListsTheGridTheLogAndTheHeightRange) {
    folder.write("scripts/zeta.txt", "");
    folder.write("scripts/Alpha.txt", "");
    folder.write("scripts/set.obx", "");
    folder.write("scripts/asteroidADD/asteroidADD.txt", "rock\r\nice\r\n");
    folder.write("scripts/starfield.dat", "Star_A\r\n");
    folder.write("scripts/option.ini",
                 "Level Size=20000\r\nFileName=Arena\r\nHw2 Morvane Dir.=D:\\hw2\\\r\n");
    open();

    EXPECT_TRUE(reporter.messages.empty());
    openTab("Scripts");
    const auto* scripts = control<QAbstractItemView>("CheckListBoxScripts");
    EXPECT_EQ(itemTexts(scripts), QStringList({"Alpha.txt", "zeta.txt"}));
    EXPECT_EQ(scripts->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(itemTexts(control<QAbstractItemView>("ListBoxSaveObject")), QStringList({"set.obx"}));
    openTab("asteroidADD");
    EXPECT_EQ(itemTexts(control<QAbstractItemView>("ListBoxObjects")), QStringList({"rock", "ice"}));
    openTab("starfield");
    EXPECT_EQ(itemTexts(control<QAbstractItemView>("ListBoxStars")), QStringList({"Star_A"}));
    // The file has three rows and so does the grid, so an existing option file replaces the
    // default rows instead of being merged with them.
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_EQ(grid()->model()->headerData(0, Qt::Horizontal).toString(), "Parametr");
    EXPECT_EQ(grid()->model()->headerData(1, Qt::Horizontal).toString(), "Value");
    EXPECT_EQ(cell(1, 1), "Arena");
    // After the first line come the values of the three options in turn: level size, file name and
    // folder.
    EXPECT_EQ(log(), "soubor objects nalezena\n20000\nArena\nD:\\hw2\\");
    const auto* slider = control<QSlider>("TrackBarZ");
    // The level size sets both ends of the range, so 20000 gives -20000 to 20000.
    EXPECT_EQ(slider->maximum(), 20000);
    EXPECT_EQ(slider->minimum(), -20000);
}

TEST_F(StartUp, TabPagesAreMadeWhenFirstOpenedWithWhatStartUpListed) {
    folder.write("scripts/Alpha.txt", "");
    folder.write("scripts/asteroidADD/asteroidADD.txt", "rock\r\n");
    folder.write("scripts/starfield.dat", "Star_A\r\n");
    form = std::make_unique<TForm1>(&reporter);
    form->show();
    // Waits until the window is really on screen; the visibility checks and mouse clicks below
    // depend on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));

    // Only the open "ringADD" page has its controls; the others wait for their tab.
    const QList<LazyPage*> pages = form->findChildren<LazyPage*>();
    // Seven tabs but six lazy pages, because "ringADD" is in front at the start and has its
    // controls from the beginning.
    ASSERT_EQ(pages.size(), 6);
    for (const LazyPage* page : pages)
        EXPECT_FALSE(page->isBuilt()) << page->objectName().toStdString();
    // A null result means that the list has not been created, which is stronger than being out of
    // sight.
    EXPECT_EQ(form->findChild<QAbstractItemView*>("CheckListBoxScripts"), nullptr);
    EXPECT_TRUE(form->findChild<QWidget*>("RadioButtonDustCloud")->isVisible());

    // A click on a tab shows its page whole, with what start-up listed for it.
    auto* tabs = control<QTabWidget>("PageControlObjects");
    for (const auto& [caption, listName, listed] : std::vector<std::tuple<QString, const char*, QStringList>>{
             {"Scripts", "CheckListBoxScripts", {"Alpha.txt"}},
             {"asteroidADD", "ListBoxObjects", {"rock"}},
             {"starfield", "ListBoxStars", {"Star_A"}},
         }) {
        // The tab is found by caption and clicked with the mouse, so the page is built by the same
        // path a user takes rather than by a direct call.
        QTabBar* bar = tabs->tabBar();
        int index = 0;
        while (index < bar->count() && bar->tabText(index) != caption)
            ++index;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        auto* list = control<QAbstractItemView>(listName);
        ASSERT_NE(list, nullptr) << listName;
        EXPECT_TRUE(list->isVisible()) << listName;
        EXPECT_EQ(itemTexts(list), listed) << listName;
        // In Qt a child added to a parent that is already visible stays hidden until it is shown.
        // This catches a control that was forgotten when the page was built late, while allowing
        // those that the program shows or hides on purpose.
        for (const QWidget* control : tabs->currentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(control->isVisible() || control->testAttribute(Qt::WA_WState_ExplicitShowHide))
                << control->objectName().toStdString();
    }

    // What another part of the window asks of a page not opened yet is there: the ticked scripts of a generation.
    auto* players = form->leftPages->playersTab;
    EXPECT_FALSE(players->isBuilt());
    EXPECT_EQ(itemTexts(control<QAbstractItemView>("CheckListBoxScripts")), QStringList({"Alpha.txt"}));

    // Opening the local page later changes nothing the window shows elsewhere.
    const QString preview = control<QPlainTextEdit>("MemolocalPreview")->toPlainText();
    // The preview text was saved just before this, because building the page fills its own
    // controls and must not disturb the memo in the bottom panel.
    tabs->setCurrentWidget(form->leftPages->localTab);
    EXPECT_TRUE(form->leftPages->localTab->isBuilt());
    EXPECT_EQ(control<QLabel>("LlocalID")->text().toStdString(), state().localObjects.idLabel());
    EXPECT_EQ(control<QPlainTextEdit>("MemolocalPreview")->toPlainText(), preview);
}

TEST_F(StartUp, MissingScriptsFolderShowsAnErrorAndOpensWithDefaults) {
    // remove() deletes a folder only if it is empty, so nothing may be written into scripts before
    // this line.
    std::filesystem::remove(folder.path() / "scripts");
    open();

    // An assertion, because the next line reads the first message.
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("scripts"), std::string::npos) << reporter.messages[0];
    EXPECT_TRUE(form->isVisible());
    // With no file to read, the grid falls back on the 11 default rows, where "Level Size" is row
    // 6.
    EXPECT_EQ(grid()->model()->rowCount(), 11);
    EXPECT_EQ(cell(6, 0), "Level Size");
    openTab("Scripts");
    EXPECT_EQ(control<QAbstractItemView>("CheckListBoxScripts")->model()->rowCount(), 0);
    EXPECT_EQ(control<QAbstractItemView>("ListBoxSaveObject")->model()->rowCount(), 0);
    EXPECT_EQ(log(), "");
}

TEST_F(StartUp, ABadLevelSizeIsReportedAndTheRestOfStartUpSkipped) {
    for (const auto& [size, message] : std::vector<std::pair<std::string, std::string>>{
             {"big", "'big' is not a valid integer value"},
             {"0", "'0' is not a valid level size: the level size must be at least 1"},
         }) {
        folder.write("scripts/option.ini", "Level Size=" + size + "\r\nFileName=Arena\r\n");
        folder.write("scripts/keep.txt", "");
        // Opening the window moves the working folder into scripts, so the second pass has to go
        // back before it can start up like the first.
        std::filesystem::current_path(folder.path());
        // The comparison below is with the whole list, so the message of the previous pass must
        // go.
        reporter.messages.clear();
        open();

        EXPECT_EQ(reporter.messages, Lines{message});
        openTab("Scripts");
        // The scripts are listed although the options were refused, so the lists are filled before
        // the options are applied. The file name that stands beside the bad size in the same file
        // is not taken, and nothing is logged.
        EXPECT_EQ(itemTexts(control<QAbstractItemView>("CheckListBoxScripts")), QStringList({"keep.txt"}));
        EXPECT_EQ(state().derived.levelSizeText, "1"); // refused, so not taken
        EXPECT_EQ(state().derived.levelFileName, "");
        EXPECT_EQ(log(), "");
        const auto* slider = control<QSlider>("TrackBarZ");
        EXPECT_NE(slider->maximum(), 0) << "the slider keeps its range";
    }
}

TEST_F(StartUp, EnterAndSaveChangesWriteTheSameOptionIni) {
    open();
    const auto* memoLog = control<QPlainTextEdit>("MemoLog");
    // Remembers how long the log is now, so that the text added by each way of saving can be cut
    // out and compared.
    const qsizetype logged = memoLog->toPlainText().size();

    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    ASSERT_TRUE(std::filesystem::exists("option.ini"));
    const std::string byEnter = folder.read("scripts/option.ini");
    const QString enterLog = memoLog->toPlainText().mid(logged);
    // Deleted so that the file compared below must have been written by the button and not left
    // over from Enter.
    std::filesystem::remove("option.ini");

    QTest::mouseClick(control<QPushButton>("Button7"), Qt::LeftButton);
    EXPECT_EQ(folder.read("scripts/option.ini"), byEnter);
    // The second piece starts after the start-up text and the text that Enter added, so equal
    // pieces mean that both ways log the same.
    EXPECT_EQ(memoLog->toPlainText().mid(logged + enterLog.size()), enterLog);
    EXPECT_EQ(enterLog, "\nTempMap\nD:\\homeworld2\\");
    // Nothing was edited, so the saved file must equal the default rows with a line break after
    // the last one.
    EXPECT_EQ(byEnter, platform::joinLines(OptionStore::defaultRows(), platform::FinalBreak::Yes));
}

TEST_F(StartUp, EnterWhileEditingCommitsTheCellThenApplies) {
    open();
    const QModelIndex fileName = grid()->model()->index(1, 1);
    grid()->setCurrentIndex(fileName);
    grid()->edit(fileName);
    // The editor exists as a child of the grid just while a cell is being edited, so it has to be
    // fetched after edit().
    auto* editor = grid()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Selecting the old value makes the typed text replace it instead of being added to it.
    editor->selectAll();
    QTest::keyClicks(editor, "Arena");
    QTest::keyClick(editor, Qt::Key_Return);

    EXPECT_EQ(state().derived.levelFileName, "Arena");
    // Row 0 and its line break take up the first 33 characters. The 20 that follow are
    // "FileName=Arena" (14), the line break (2) and the first 4 of the next row, so a longer or
    // shorter first row moves these numbers.
    EXPECT_EQ(folder.read("scripts/option.ini").substr(33, 20), "FileName=Arena\r\nDesc");

    // Names are editable too; rows cannot be added.
    EXPECT_TRUE(grid()->model()->flags(grid()->model()->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_EQ(grid()->model()->rowCount(), 11);
}

TEST_F(StartUp, ApplyFailuresAreShownAndSaveNothing) {
    open();
    auto* model = grid()->model();
    // Writes to the model directly, without a cell editor, so nothing is applied until the button
    // is clicked.
    model->setData(model->index(6, 1), "0");
    QTest::mouseClick(control<QPushButton>("Button7"), Qt::LeftButton);
    EXPECT_EQ(reporter.messages, Lines{"'0' is not a valid level size: the level size must be at least 1"});
    EXPECT_FALSE(std::filesystem::exists("option.ini"));
    EXPECT_EQ(control<QSlider>("TrackBarZ")->maximum(), 50000);
    // The refused text leaves the screen: the grid shows the level size still in effect.
    EXPECT_EQ(model->index(6, 1).data().toString(), "50000");
    EXPECT_EQ(state().options.lookup("Level Size"), "50000");

    // A valid size this time, so the failure that follows can come just from writing the file.
    model->setData(model->index(6, 1), "30000");
    folder.write("scripts/option.ini", "old\r\n");
    // Mode 0444 lets everyone read and no one write, so the save fails while the old content can
    // still be compared.
    std::filesystem::permissions("option.ini", std::filesystem::perms(0444));
    QTest::mouseClick(control<QPushButton>("Button7"), Qt::LeftButton);
    // The message about the refused size is still in the list, so the newest one is read from its
    // end.
    EXPECT_EQ(reporter.messages.back(), "Cannot create file option.ini");
    EXPECT_EQ(folder.read("scripts/option.ini"), "old\r\n");
    // Unlike the refused size, a valid one stays in effect when saving fails: the store has the
    // new value while the file keeps its old text.
    EXPECT_EQ(state().options.lookup("Level Size"), "30000");
}

} // namespace
} // namespace mapwright
