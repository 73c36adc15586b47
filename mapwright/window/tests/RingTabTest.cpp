// The "ringADD" tab driven through its controls inside the real main window.
#include "document/tests/LuaSyntax.h"
#include "toolkit/QtText.h"
#include "window/BottomPages.h"
#include "window/LeftPages.h"
#include "window/MapImage.h"
#include "window/MapToolBar.h"
#include "window/RingTab.h"
#include "window/tests/WindowFixture.h"

#include "platform/Random.h"

#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace mapwright {

using namespace toolkit;
namespace {

using Lines = std::vector<std::string>;

// Opens the main window over a folder of small resource files and gives the tests the tab, clicks
// on list entries by their text, and a view of the feature that the tab builds up in the session
// state.
class RingTabTest : public test::WindowFixture {
protected:
    // The files are written in the constructor because SetUp opens the window afterwards.
    // "missing.txt" is listed as a ring but has no file, which the ring test needs.
    RingTabTest() {
        folder.write("scripts/pebble.dat", "rock1\r\nrock2\r\n");
        folder.write("scripts/addAsteroid.dat", "asteroid_3\r\nasteroid_5\r\n");
        folder.write("scripts/dustcloud.dat", "dust_grey\r\n");
        folder.write("data/resources/resources.txt", "ring_small.txt\r\nmissing.txt\r\n");
        folder.write("data/resources/ring_small.txt", "5000,10)\r\n");
    }

    // A failed assertion in SetUp keeps the test body from running, so the tests can use tab
    // without checking it. The tab belongs to the form; the fixture just borrows the pointer.
    void SetUp() override {
        open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        tab = form->leftPages->ringTab;
        ASSERT_EQ(form->leftPages->PageControlObjects->currentWidget(), tab); // in front at start
    }

    // Finds the entry by its exact text and clicks the middle of its rectangle on the viewport.
    // The search stops at the first match, so a count other than 1 means that the text is absent.
    // With twice set, a double click follows the single one.
    void clickEntry(QListView* list, const QString& text, bool twice = false) {
        const QModelIndexList hits =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        ASSERT_EQ(hits.size(), 1) << text.toStdString();
        const QPoint at = list->visualRect(hits.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads the display text of column 0 from the model, so the result does not depend on what is
    // scrolled into view.
    QStringList entries(QListView* list) {
        QStringList all;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            all << list->model()->index(row, 0).data().toString();
        return all;
    }
    const ResourceFeature& feature() { return state().resourceFeature; }
    bool ringToolDown() { return form->mapToolBar->ToolButtonResources->isChecked(); }

    RingTab* tab = nullptr;
};

TEST_F(RingTabTest, ControlsAtStart) {
    // No kind is chosen at the start, which is also why the resource list further down is still
    // empty.
    for (QRadioButton* radio : {tab->RadioButtonRing, tab->RadioButtonDustCloud, tab->RadioButtonPebble,
                                tab->RadioButtonaddAsteroid})
        EXPECT_FALSE(radio->isChecked()) << radio->objectName().toStdString();
    // The caption is compared letter by letter, with its single "b".
    EXPECT_EQ(tab->RadioButtonPebble->text(), "addPeble");
    // The edit and the slider start at the same size, 10000; the slider's range of 1000 to 100000
    // decides how typed sizes behave in the dust size test.
    EXPECT_EQ(tab->EditdustSize->text(), "10000");
    EXPECT_EQ(tab->TrackBardustSize->minimum(), 1000);
    EXPECT_EQ(tab->TrackBardustSize->maximum(), 100000);
    EXPECT_EQ(tab->TrackBardustSize->pageStep(), 1000);
    EXPECT_EQ(tab->TrackBardustSize->value(), 10000);
    EXPECT_EQ(tab->CheckBoxasteroidRandom->text(), "randomize selection");
    EXPECT_FALSE(tab->CheckBoxasteroidRandom->isChecked());
    EXPECT_EQ(tab->Button25->text(), "Clr");
    EXPECT_EQ(tab->Button26->text(), ">>");
    EXPECT_EQ(tab->Button27->text(), "<<");
    EXPECT_EQ(control<QTimer>("TimerAsteroidRandom")->interval(), 10);
    EXPECT_FALSE(tab->TimerAsteroidRandom->isActive());
    EXPECT_EQ(tab->ListBoxResource->model()->rowCount(), 0);
    EXPECT_TRUE(tab->MemoResources->toPlainText().isEmpty());
    // findChildren also reaches nested widgets. Lists, edits, sliders and memos have no caption of
    // their own, so a screen reader depends on the accessible name.
    for (QWidget* w : tab->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.startsWith("ListBox") || name.startsWith("Edit") || name.startsWith("TrackBar") ||
            name.startsWith("Memo")) {
            EXPECT_FALSE(w->accessibleName().isEmpty()) << name.toStdString();
        }
    }
}

// The whole road by mouse: a kind, a resource, a click on the map, the level.
TEST_F(RingTabTest, PebbleClickedOnTheMapEndsUpInTheLevel) {
    // The tool is pressed first so that its release by the kind can be seen at all.
    QTest::mouseClick(form->mapToolBar->ToolButtonResources, Qt::LeftButton);
    ASSERT_TRUE(ringToolDown());
    QTest::mouseClick(tab->RadioButtonPebble, Qt::LeftButton);
    EXPECT_TRUE(tab->RadioButtonPebble->isChecked());
    EXPECT_FALSE(ringToolDown()); // a kind releases the tool
    EXPECT_EQ(entries(tab->ListBoxResource), QStringList({"rock1", "rock2"}));

    // Another map tool is put down for the same reason: the resource click has to change both
    // buttons.
    QTest::mouseClick(form->mapToolBar->ToolButtonObject, Qt::LeftButton);
    clickEntry(tab->ListBoxResource, "rock1");
    EXPECT_TRUE(ringToolDown()); // a resource presses it and releases the others
    EXPECT_FALSE(form->mapToolBar->ToolButtonObject->isChecked());

    // The picture is 600 pixels wide with its middle at 300, and 300 pixels stand for 50000 units.
    // So x = (450 - 300) x 50000 / 300 = 25000, and z = (120 - 300) x 50000 / 300 = -30000.
    clickMap({450, 120});
    EXPECT_EQ(state().document.rows(), Lines{"ringADD=addPebble(\"rock1\",{25000,0,-30000},0,0,0)"});
    EXPECT_EQ(state().canvas.picture.pixel(450, 120), 0xFFFFFFFFu); // a white mark

    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    const QString level = control<QPlainTextEdit>("MemoLevel")->toPlainText();
    // The line breaks on both sides show that the value stands alone on its line: the key
    // "ringADD=" stays in the document and is not written to the level.
    EXPECT_TRUE(level.contains("\naddPebble(\"rock1\",{25000,0,-30000},0,0,0)\n")) << level.toStdString();
    EXPECT_TRUE(test::luaAccepts(fromQt(level)));
    EXPECT_TRUE(reporter.messages.empty());
}

// Follows the tail of the ring statement, which is a copy of the memo taken at certain moments and
// not a live link to it.
TEST_F(RingTabTest, RingKindTakesTheMemoAtThePressAndAtTheClick) {
    tab->MemoResources->setPlainText("3000,2)");
    // The log already has lines from start-up. Their number marks where the lines of the kind's
    // press begin.
    const Lines startUp = state().log.lines();
    QTest::mouseClick(tab->RadioButtonRing, Qt::LeftButton);
    EXPECT_EQ(Lines(state().log.lines().begin() + static_cast<std::ptrdiff_t>(startUp.size()),
                    state().log.lines().end()),
              (Lines{"ringAdd(", "3000,2)\r\n"}));
    EXPECT_EQ(state().markStyle.autoColour, colourInt(255, 255, 0));
    EXPECT_EQ(state().markStyle.autoRadius, 10); // 500000 div 50000

    // The file's CRLF shows as a single line break in the memo, while the tail keeps the CRLF, as
    // the first document row below shows.
    clickEntry(tab->ListBoxResource, "ring_small.txt");
    EXPECT_EQ(tab->MemoResources->toPlainText(), "5000,10)\n");
    tab->MemoResources->setPlainText("edited)"); // no effect until the next click
    // The position is set directly and the placement run without the mouse, which allows a middle
    // coordinate of 200; the clicks on the map in these tests give 0 there.
    state().mapPosition = {100, 200, 300};
    form->runMapPlacement();
    // No file can be loaded for this entry, so the click takes "edited)" from the memo as it
    // stands. The first placement still used "5000,10)", the second uses the edited text.
    clickEntry(tab->ListBoxResource, "missing.txt"); // the memo stays, its text becomes the tail
    form->runMapPlacement();
    EXPECT_EQ(tab->MemoResources->toPlainText(), "edited)");
    EXPECT_EQ(state().document.rows(),
              (Lines{"ringADD=ringAdd(100,200,300,5000,10)\r\n", "ringADD=ringAdd(100,200,300,edited)\r\n"}));
}

// The edit and the slider write to each other. The steps below depend on the order, since what
// happens to a typed value depends on where the slider stood before.
TEST_F(RingTabTest, DustSizeEditAndSlider) {
    QTest::mouseClick(tab->RadioButtonPebble, Qt::LeftButton);
    // Moving the slider turns the tail and the mark into those of a dust cloud although the pebble
    // kind is still checked. Pressing the kind again brings the pebble tail back.
    tab->TrackBardustSize->setValue(20000);
    EXPECT_EQ(tab->EditdustSize->text(), "20000");
    EXPECT_EQ(feature().tail(), "{1,1,1,1},0,20000)");
    EXPECT_EQ(state().markStyle.autoColour, colourInt(192, 192, 192));
    EXPECT_EQ(state().markStyle.autoRadius, 60); // 20000 x 150 div 50000
    QTest::mouseClick(tab->RadioButtonPebble, Qt::LeftButton);
    EXPECT_EQ(feature().tail(), "0,0,0)");

    tab->EditdustSize->selectAll();
    // The typed 5 is below the slider's minimum and is held at 1000. The slider comes down from
    // 20000, and that move writes "1000" back over the typed text.
    QTest::keyClicks(tab->EditdustSize, "5");
    EXPECT_EQ(tab->TrackBardustSize->value(), 1000);
    EXPECT_EQ(tab->EditdustSize->text(), "1000");
    EXPECT_EQ(feature().dustSize(), 1000);
    // The slider already stands at its end and does not move: the typed value stays,
    // so a size can be typed digit by digit.
    tab->EditdustSize->selectAll();
    QTest::keyClicks(tab->EditdustSize, "5");
    EXPECT_EQ(tab->EditdustSize->text(), "5");
    EXPECT_EQ(feature().tail(), "{1,1,1,1},0,5)");
    // 500 is still held at 1000, where the slider already is, so the text stays. The next digit
    // makes 5000, which lies in the range, and the slider moves to it.
    QTest::keyClicks(tab->EditdustSize, "00");
    EXPECT_EQ(tab->EditdustSize->text(), "500");
    EXPECT_EQ(tab->TrackBardustSize->value(), 1000);
    QTest::keyClicks(tab->EditdustSize, "0");
    EXPECT_EQ(tab->EditdustSize->text(), "5000");
    EXPECT_EQ(tab->TrackBardustSize->value(), 5000);
    EXPECT_EQ(feature().dustSize(), 5000);
    // The slider goes back to its minimum first, so that -5 moves nothing and stays in the edit.
    // The feature takes the typed -5, not the slider's 1000.
    tab->TrackBardustSize->setValue(1000);
    tab->EditdustSize->setText("-5");
    EXPECT_EQ(tab->EditdustSize->text(), "-5");
    EXPECT_EQ(feature().tail(), "{1,1,1,1},0,-5)");
    // Gives the size a known valid value, to be compared after the bad inputs.
    tab->EditdustSize->setText("1000");

    // setText changes the text in one step and so causes one message. Typed key by key, the size
    // would first pass through 1 and 12.
    tab->EditdustSize->setText("12x");
    EXPECT_EQ(reporter.messages, Lines{"'12x' is not a valid integer value"});
    EXPECT_EQ(tab->TrackBardustSize->value(), 1000);
    EXPECT_EQ(feature().dustSize(), 1000);
    // Eleven digits go beyond a 32-bit integer, so this is refused like text that is no number.
    // The count of 2 includes the message for "12x".
    tab->EditdustSize->setText("99999999999");
    EXPECT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(tab->TrackBardustSize->value(), 1000);
}

TEST_F(RingTabTest, DustCloudsDrawAnAngleAtEveryPressOnTheMap) {
    QTest::mouseClick(tab->RadioButtonDustCloud, Qt::LeftButton);
    clickEntry(tab->ListBoxResource, "dust_grey");
    // A second generator with the same default start gives the same numbers as the program's, as
    // long as nothing has drawn before. Choosing the kind and the dust therefore must not draw.
    platform::Random expected; // the program's generator, drawn only here so far
    clickMap({300, 300});
    clickMap({300, 300});
    // Each declarator is complete before the next begins, so first gets the first draw and second
    // the next. As arguments of one call their order would be open.
    const std::string first = std::to_string(expected.draw(360)), second = std::to_string(expected.draw(360));
    EXPECT_EQ(
        state().document.rows(),
        (Lines{"ringADD=addDustCloud(\"polySurface1\",\"dust_grey\",{0,0,0},{1,1,1,1}," + first + ",10000)",
               "ringADD=addDustCloud(\"polySurface1\",\"dust_grey\",{0,0,0},{1,1,1,1}," + second +
                   ",10000)"}));
}

TEST_F(RingTabTest, RandomAsteroidList) {
    QTest::mouseClick(tab->RadioButtonPebble, Qt::LeftButton);
    // Both ways into the random list are tried with a pebble, the double click and ">>", and
    // neither may add it.
    clickEntry(tab->ListBoxResource, "rock1", true);
    QTest::mouseClick(tab->Button26, Qt::LeftButton);
    EXPECT_EQ(tab->ListBoxasteroidRandom->model()->rowCount(), 0); // pebbles do not go in

    QTest::mouseClick(tab->RadioButtonaddAsteroid, Qt::LeftButton);
    EXPECT_EQ(feature().head(), "addAsteroid(");
    EXPECT_EQ(state().markStyle.autoColour, colourInt(128, 128, 0));
    // The double click adds asteroid_3 by itself; asteroid_5 is just selected and goes in through
    // ">>".
    clickEntry(tab->ListBoxResource, "asteroid_3", true);
    clickEntry(tab->ListBoxResource, "asteroid_5");
    QTest::mouseClick(tab->Button26, Qt::LeftButton);
    EXPECT_EQ(entries(tab->ListBoxasteroidRandom), QStringList({"asteroid_3", "asteroid_5"}));
    clickEntry(tab->ListBoxasteroidRandom, "asteroid_3");
    // "<<" takes out the selected entry. One name is left, so the random choice below has a single
    // possible result.
    QTest::mouseClick(tab->Button27, Qt::LeftButton);
    EXPECT_EQ(entries(tab->ListBoxasteroidRandom), QStringList({"asteroid_5"}));

    QTest::mouseClick(tab->CheckBoxasteroidRandom, Qt::LeftButton);
    EXPECT_TRUE(tab->TimerAsteroidRandom->isActive());
    // Selecting a resource sets the name part to asteroid_3, so the asteroid_5 seen after the tick
    // must come from the random list. The tick is called directly, without waiting for the 10 ms
    // timer.
    clickEntry(tab->ListBoxResource, "asteroid_3");
    tab->TimerAsteroidRandomTimer();
    EXPECT_EQ(feature().namePart(), "\"asteroid_5\",");

    // "Clr" while randomizing: the next tick clears the box; the name part
    // returns to the selected resource.
    QTest::mouseClick(tab->Button25, Qt::LeftButton);
    EXPECT_EQ(tab->ListBoxasteroidRandom->model()->rowCount(), 0);
    // Clearing the list leaves the box checked. It is the tick that finds the list empty, unchecks
    // the box and stops the timer.
    EXPECT_TRUE(tab->CheckBoxasteroidRandom->isChecked());
    tab->TimerAsteroidRandomTimer();
    EXPECT_FALSE(tab->CheckBoxasteroidRandom->isChecked());
    EXPECT_FALSE(tab->TimerAsteroidRandom->isActive());
    EXPECT_EQ(feature().namePart(), "\"asteroid_3\",");
}

} // namespace
} // namespace mapwright
