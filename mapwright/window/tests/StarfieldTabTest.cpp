// The "starfield" tab driven through its controls inside the real main window.
#include "window/StarfieldTab.h"
#include "document/tests/LuaSyntax.h"
#include "session/MapSession.h"
#include "toolkit/LineMemo.h"
#include "window/LeftPages.h"
#include "window/LocalTab.h"
#include "window/MapImage.h"
#include "window/TForm1.h"
#include "window/tests/WindowFixture.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace mapwright {

using namespace toolkit;
namespace {

// The first outer star of a generator seeded with 1 at level size 50000, and
// its mark one tenth as far from the middle.
const QString kFirstOuter = "asteroidAdd(-313160,154720,-249750,\"Box\",star_solStar, 0, 0, 0, 0, 0)";
// The object's name is the type followed by the id text: "star_sol" and "Star" give
// "star_solStar", the name that the asteroidAdd statements refer to. With the id text "1" the same
// pattern gives "star_sol1" further down.
const QString kDefinition = "local star_solStar={star_solStar={class=\"Squadron\",name=\"star_solStar\","
                            "type=\"star_sol\",rotation={0,0,0,},player=-1,number=1,},}";

// Opens the window with two star types and a generator of known seed, so that the tests can
// compare whole statements with fixed coordinates. Stars go to the tab's memo, while their marks,
// style and id text go to the shared session state, and the tests look at both.
class StarfieldTabTest : public test::WindowFixture {
protected:
    void SetUp() override {
        // Written before open(), since start-up reads the type list from this file.
        folder.write("scripts/starfield.dat", "star_sol\r\nplanet_red\r\n");
        open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        tab = form->leftPages->starfieldTab;
        openTab("starfield");
        // Seeded after the window is open, so that draws made during start-up cannot shift the
        // expected coordinates. Those hold for a level size of 50000 alone, hence the assertion
        // that follows.
        state().random = platform::Random(1);
        ASSERT_EQ(state().derived.levelSizeNumber, 50000);
    }

    // Sets the current entry through the model, without a mouse event, so it cannot count as a
    // double click and write a definition.
    void selectStar(int row) {
        tab->ListBoxStars->setCurrentIndex(tab->ListBoxStars->model()->index(row, 0));
    }
    int starCount() { return tab->ListBoxStars->model()->rowCount(); }
    QStringList memoLines() {
        const QString text = tab->MemoStar->toPlainText();
        // Splitting an empty text gives a list with one empty string. Without this case an empty
        // memo would count as one line.
        return text.isEmpty() ? QStringList() : text.split('\n');
    }
    QString panel(int i) { return form->statusPanels[static_cast<std::size_t>(i)]->text(); }
    Pixel picturePixel(int x, int y) { return state().canvas.picture.pixel(x, y); }

    StarfieldTab* tab = nullptr;
};

TEST_F(StarfieldTabTest, ControlsAtStart) {
    EXPECT_EQ(starCount(), 2); // start-up read starfield.dat
    EXPECT_EQ(tab->ListBoxStars->toolTip(), "double click will add local script");
    EXPECT_EQ(control<QLineEdit>("EditGen")->text(), "50");
    EXPECT_EQ(control<QLineEdit>("EditStarFile")->text(), "starfield");
    EXPECT_TRUE(control<LineMemo>("MemoStar")->toPlainText().isEmpty());
    const std::vector<std::pair<const char*, QString>> buttons{{"Buttonstar", "add one outer star"},
                                                               {"Button17", "add one inner star"},
                                                               {"Button12", "generate outer ring"},
                                                               {"Button13", "generate inner ring"},
                                                               {"Button10", "start"},
                                                               {"Button11", "stop"},
                                                               {"Button18", "load form starfield.dat"},
                                                               {"Button15", "load from custom_items.dat"},
                                                               {"Button16", "clear"},
                                                               {"Button14", "save as script"}};
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(control<QPushButton>(name)->text(), caption) << name;
    // A widget passes with either an accessible name or a text; one without a text property gives
    // an empty string here. Unnamed widgets and Qt's own inner ones, named "qt_...", are left out.
    for (QWidget* widget : tab->findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !widget->objectName().startsWith("qt_")) {
            EXPECT_FALSE(widget->accessibleName().isEmpty() && widget->property("text").toString().isEmpty())
                << widget->objectName().toStdString();
        }
    }
    auto* timer = control<QTimer>("TimerStar");
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_FALSE(timer->isActive());
}

// Takes a copy of what placing a star would touch, sets off the four buttons, the timer tick and
// the double click handler, and compares. The other tests select a type first.
TEST_F(StarfieldTabTest, WithNoTypeSelectedNothingAtAllChanges) {
    const std::vector<QString> panels{panel(0), panel(1), panel(2), panel(3)};
    const MarkStyle style = state().markStyle;
    const std::vector<Pixel> picture(state().canvas.picture.data(),
                                     state().canvas.picture.data() + 600 * 600);
    // A copy, not a reference: it stays at this point while the program's generator could move on.
    platform::Random untouched = state().random;
    // Placing a star sets the id text to "Star", so a 7 that survives shows that no handler got
    // that far.
    state().idCounter.setIdText("7");

    for (QPushButton* button : {tab->Buttonstar, tab->Button17, tab->Button12, tab->Button13})
        QTest::mouseClick(button, Qt::LeftButton);
    tab->TimerStarTimer();
    tab->ListBoxStarsDblClick();

    EXPECT_TRUE(tab->MemoStar->toPlainText().isEmpty());
    EXPECT_EQ((std::vector<QString>{panel(0), panel(1), panel(2), panel(3)}), panels);
    EXPECT_EQ(state().markStyle.autoColour, style.autoColour);
    EXPECT_EQ(state().markStyle.markRadius, style.markRadius);
    EXPECT_EQ(state().idCounter.idText(), "7");
    EXPECT_EQ(state().starSigns, StarSigns{});
    EXPECT_TRUE(std::equal(picture.begin(), picture.end(), state().canvas.picture.data()));
    // If any handler had drawn a number, the two generators would no longer be in step. The
    // comparison itself draws from both, so it has to come after the actions.
    EXPECT_EQ(state().random.draw(1000000), untouched.draw(1000000));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(StarfieldTabTest, OneOuterStarWritesItsStatementAndAWhiteMark) {
    selectStar(0);
    QTest::mouseClick(tab->Buttonstar, Qt::LeftButton);
    EXPECT_EQ(memoLines(), QStringList({kFirstOuter}));
    // The mark stands at a tenth of the star's first two coordinates. The pixels fit a scale of
    // 50000 div 300 = 166 units: 300 - 31316 / 166 = 111.3 and 300 + 15472 / 166 = 393.2, cut to
    // 111 and 393.
    EXPECT_EQ(panel(2), "X: 111   Y: 393");
    // The panel shows the width of the mark, 4 pixels for a mark radius of 2.
    EXPECT_EQ(panel(3), "Brush size: 4 px");
    EXPECT_EQ(picturePixel(111, 393), 0xFFFFFFFFu);
    EXPECT_EQ(state().idCounter.idText(), "Star");
    EXPECT_EQ(state().localObjects.localTemplate().currentType, "star_sol");
}

TEST_F(StarfieldTabTest, InnerStarAndInnerRingDifferOnlyInHeight) {
    selectStar(0);
    QTest::mouseClick(tab->Button17, Qt::LeftButton);
    // The seed and the signs are both set back, since both carry over from one star to the next.
    // The ring's one star then starts from the same state as the single star before it.
    state().random = platform::Random(1);
    state().starSigns = {};
    tab->EditGen->setText("1");
    QTest::mouseClick(tab->Button13, Qt::LeftButton);
    // The first two coordinates agree; the third, the height, is -249750 for the single star and
    // -149875 for the ring.
    EXPECT_EQ(memoLines(),
              QStringList({"asteroidAdd(-30260,158940,-249750,\"Box\",star_solStar, 0, 0, 0, 0, 0)",
                           "asteroidAdd(-30260,158940,-149875,\"Box\",star_solStar, 0, 0, 0, 0, 0)"}));
}

TEST_F(StarfieldTabTest, RingPlacesTheCountAndZeroStillSetsTheStyle) {
    selectStar(1);
    // A colour and a radius that a star would not use, so that the change made by an empty ring
    // can be seen.
    state().markStyle.autoColour = 0xFF0000;
    state().markStyle.autoRadius = 50;
    tab->EditGen->setText("0");
    for (QPushButton* ring : {tab->Button12, tab->Button13})
        QTest::mouseClick(ring, Qt::LeftButton);
    EXPECT_TRUE(tab->MemoStar->toPlainText().isEmpty());
    EXPECT_EQ(state().markStyle.autoColour, 0xFFFFFFu);
    EXPECT_EQ(state().markStyle.markRadius, 2);
    EXPECT_EQ(state().idCounter.idText(), "Star");
    EXPECT_EQ(panel(3), "Brush size: 4 px");

    tab->EditGen->setText("3");
    QTest::mouseClick(tab->Button12, Qt::LeftButton);
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 3);
    // These are the coordinates of the very first outer star at this seed. The two rings of 0
    // stars before it therefore drew no number and changed no sign.
    EXPECT_EQ(lines[0], "asteroidAdd(-313160,154720,-249750,\"Box\",planet_redStar, 0, 0, 0, 0, 0)");
    EXPECT_EQ(lines[2], "asteroidAdd(84990,-320730,215590,\"Box\",planet_redStar, 0, 0, 0, 0, 0)");
    // At 166 units per pixel, 300 + 8499 / 166 = 351.2 and 300 - 32073 / 166 = 106.8, both cut to
    // whole pixels.
    EXPECT_EQ(panel(2), "X: 351   Y: 106"); // the last star's mark
}

TEST_F(StarfieldTabTest, ACountThatIsNoWholeNumberPlacesNoStar) {
    selectStar(0);
    tab->EditGen->setText("many");
    QTest::mouseClick(tab->Button12, Qt::LeftButton);
    // Exactly one message: setting the text while no ring runs reports nothing, and the button
    // reports once.
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"'many' is not a valid integer value"}));
    EXPECT_TRUE(tab->MemoStar->toPlainText().isEmpty());
    EXPECT_FALSE(tab->ringRunning());
}

// A huge ring keeps the window answering between its batches: "stop", a
// smaller count or a count that stops being a number end it there.
TEST_F(StarfieldTabTest, AHugeRingAnswersTheWindowAndCanBeEnded) {
    selectStar(0);
    // Three ways to end a running ring. The count 10 ends it because at least 256 stars are
    // already placed by then.
    const std::vector<std::function<void()>> enders{
        [this] { QTest::mouseClick(tab->Button11, Qt::LeftButton); },
        [this] { tab->EditGen->setText("10"); },
        [this] { tab->EditGen->setText("x"); },
    };
    for (std::size_t i = 0; i < enders.size(); ++i) {
        SCOPED_TRACE(i);
        tab->MemoStar->clear();
        reporter.messages.clear();
        tab->EditGen->setText("2000000000");
        bool ended = false;
        // The click on "generate outer ring" does not return before the ring has ended. A timer of
        // 0 ms runs as soon as the ring lets events through, so this code acts in the middle of
        // that click, while i and ended still exist.
        QTimer::singleShot(0, tab, [&] {
            EXPECT_TRUE(tab->ringRunning());
            enders[i]();
            ended = true;
        });
        QTest::mouseClick(tab->Button12, Qt::LeftButton);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(tab->ringRunning());
        const qsizetype placed = memoLines().size();
        // At least 256 stars are placed before the window gets its turn, and far fewer than the
        // two thousand million asked for show that the ring ended early.
        EXPECT_GE(placed, 256);
        EXPECT_LT(placed, 100000000);
        // Just the third case, "x", reports a message; stopping and a smaller count are normal
        // ends.
        EXPECT_EQ(reporter.messages.size(), i == 2 ? 1u : 0u);
    }
}

TEST_F(StarfieldTabTest, TimerPlacesOuterStarsUntilStopped) {
    selectStar(0);
    QTest::mouseClick(tab->Button10, Qt::LeftButton);
    EXPECT_TRUE(tab->TimerStar->isActive());
    // The ticks are called directly, so the test does not wait for the 10 ms timer. Each adds one
    // star, and the first equals the one that "add one outer star" writes.
    tab->TimerStarTimer();
    tab->TimerStarTimer();
    QTest::mouseClick(tab->Button11, Qt::LeftButton);
    EXPECT_FALSE(tab->TimerStar->isActive());
    EXPECT_EQ(memoLines().size(), 2);
    EXPECT_EQ(memoLines()[0], kFirstOuter);
}

TEST_F(StarfieldTabTest, DoubleClicksAppendTheLocalDefinitionEachTime) {
    QListView* list = tab->ListBoxStars;
    // The middle of the first entry, in viewport coordinates. No type is selected beforehand, so
    // the mouse events have to do that too.
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    for (int i = 0; i < 2; ++i) {
        // What the system sends for a double click.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Each double click adds exactly one definition, and the second is not dropped as a duplicate.
    EXPECT_EQ(memoLines(), QStringList({kDefinition, kDefinition}));
    const LocalTemplate& local = state().localObjects.localTemplate();
    EXPECT_EQ(local.lastLocalStatement, kDefinition.toStdString());
    EXPECT_EQ(local.currentType, "star_sol");
    EXPECT_EQ(state().idCounter.idText(), "Star");
    // The definition goes to the star memo and the local template. The document and the preview on
    // the "local" tab stay empty.
    EXPECT_EQ(state().document.size(), 0u);
    EXPECT_TRUE(control<QPlainTextEdit>("MemolocalPreview")->toPlainText().isEmpty());
}

TEST_F(StarfieldTabTest, AfterAStarTheLocalToolPlacesTheStarType) {
    openTab("local");
    QListView* types = form->leftPages->localTab->ListBoxlocal;
    const QModelIndex scout = test::entry(types, "hgn_scout");
    // The rectangle of an entry outside the visible part lies outside the viewport, and a click
    // there would miss it.
    types->scrollTo(scout);
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualRect(scout).center());
    // Without this the end of the test would prove little: the type must be another one before the
    // star replaces it.
    ASSERT_EQ(state().localObjects.localTemplate().currentType, "hgn_scout");

    openTab("starfield");
    selectStar(0);
    QTest::mouseClick(tab->Buttonstar, Qt::LeftButton);

    clickMap({300, 300});
    // One click on the map writes two rows, the definition before the statement that uses its
    // name. The names end in "1" although the star had left the id text at "Star", and the middle
    // of the map gives 0,0,0.
    ASSERT_EQ(state().document.size(), 2u);
    EXPECT_EQ(state().document.value(0), "local star_sol1={star_sol1={class=\"Squadron\",name=\"star_sol1\","
                                         "type=\"star_sol\",rotation={0,0,0,},player=-1,number=1,},}");
    EXPECT_EQ(state().document.value(1), "asteroidAdd(0,0,0,\"Box\",star_sol1, 0, 0, 0, 0, 0)");
}

TEST_F(StarfieldTabTest, SaveAsScriptWritesTheFileAndListsItUnticked) {
    // A script that is already listed and ticked is needed to show that saving also takes the
    // ticks from older entries.
    folder.write("scripts/other.txt", "x = 1\r\n");
    state().scripts.list({"other.txt"});
    openTab("Scripts");
    auto* scripts = control<QAbstractItemView>("CheckListBoxScripts")->model();
    ASSERT_EQ(scripts->rowCount(), 1);
    scripts->setData(scripts->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    openTab("starfield");
    selectStar(0);
    // The definition is written first and the two stars after it, three lines in all. The name
    // must be defined before the statements that refer to it.
    tab->ListBoxStarsDblClick();
    tab->EditGen->setText("2");
    QTest::mouseClick(tab->Button12, Qt::LeftButton);
    QTest::mouseClick(tab->Button14, Qt::LeftButton);

    const std::string written = folder.read("scripts/starfield.txt");
    // The two extra characters are the CRLF that ends the definition's line. Three line breaks for
    // three lines mean that the last line is ended as well, with no blank line after it.
    EXPECT_EQ(written.substr(0, kDefinition.size() + 2), kDefinition.toStdString() + "\r\n");
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 3);
    EXPECT_TRUE(written.ends_with(", 0, 0, 0, 0, 0)\r\n"));
    EXPECT_TRUE(test::luaAccepts(written));
    ASSERT_EQ(scripts->rowCount(), 2);
    EXPECT_EQ(scripts->index(1, 0).data().toString(), "starfield.txt");
    for (int i = 0; i < scripts->rowCount(); ++i)
        EXPECT_EQ(scripts->index(i, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(memoLines().size(), 3) << "saving keeps the star script";
}

TEST_F(StarfieldTabTest, ASaveThatFailsIsReportedAndChangesNothing) {
    // A directory that already has the name busy.txt makes it impossible to create the file, on
    // any system and without changing access rights.
    std::filesystem::create_directories(folder.path() / "scripts" / "busy.txt");
    tab->MemoStar->setPlainText("asteroidAdd(0,0,0,\"Box\",xStar, 0, 0, 0, 0, 0)");
    tab->EditStarFile->setText("busy");
    QTest::mouseClick(tab->Button14, Qt::LeftButton);
    // This name would lead out of the scripts folder. It is refused by its form, with a message of
    // its own, and nothing may appear one level up.
    tab->EditStarFile->setText("..\\outside");
    QTest::mouseClick(tab->Button14, Qt::LeftButton);
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"Cannot create file busy.txt",
                                                           "'..\\outside' cannot be used as a file name"}));
    EXPECT_EQ(tab->MemoStar->toPlainText(), "asteroidAdd(0,0,0,\"Box\",xStar, 0, 0, 0, 0, 0)");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "outside.txt"));
    openTab("Scripts");
    // Neither failed save may add its name to the script list.
    EXPECT_EQ(control<QAbstractItemView>("CheckListBoxScripts")->model()->rowCount(), 0);
}

TEST_F(StarfieldTabTest, TypeListsReloadOnlyFromFilesThatExist) {
    QTest::mouseClick(tab->Button15, Qt::LeftButton); // no custom_items.dat
    // A missing file leaves the two types from start-up in the list instead of emptying it.
    EXPECT_EQ(starCount(), 2);
    folder.write("scripts/custom_items.dat", "planet_blue\r\n");
    QTest::mouseClick(tab->Button15, Qt::LeftButton);
    // The single entry shows that loading replaces the list; adding to it would give three.
    ASSERT_EQ(starCount(), 1);
    EXPECT_EQ(tab->ListBoxStars->model()->index(0, 0).data().toString(), "planet_blue");
    QTest::mouseClick(tab->Button18, Qt::LeftButton);
    EXPECT_EQ(starCount(), 2);
    tab->MemoStar->setPlainText("x");
    QTest::mouseClick(tab->Button16, Qt::LeftButton);
    EXPECT_TRUE(tab->MemoStar->toPlainText().isEmpty());
}

TEST_F(StarfieldTabTest, TinyLevelWritesStarsWithoutMarks) {
    // One below the limit of 300 that the log line names. A whole-number scale of 299 div 300
    // would be 0, with nothing to divide by.
    state().derived.levelSizeNumber = 299;
    selectStar(0);
    const QString pixel = panel(2);
    tab->EditGen->setText("3");
    QTest::mouseClick(tab->Button12, Qt::LeftButton);
    EXPECT_EQ(memoLines().size(), 3);
    // The panel keeps its old text because no mark was placed, yet the three stars are in the
    // memo.
    EXPECT_EQ(panel(2), pixel);
    EXPECT_EQ(std::count(state().log.lines().begin(), state().log.lines().end(),
                         "Level size below 300: the stars get no marks on the map"),
              1);

    // The star timer tells it once per run, not at every tick.
    const auto told = [&] {
        return std::count(state().log.lines().begin(), state().log.lines().end(),
                          "Level size below 300: the stars get no marks on the map");
    };
    QTest::mouseClick(tab->Button10, Qt::LeftButton);
    for (int tick = 0; tick < 5; ++tick)
        tab->TimerStarTimer();
    EXPECT_EQ(told(), 2);
    // Stopping and starting begins a new run, which tells it once more.
    QTest::mouseClick(tab->Button11, Qt::LeftButton);
    QTest::mouseClick(tab->Button10, Qt::LeftButton);
    tab->TimerStarTimer();
    tab->TimerStarTimer();
    QTest::mouseClick(tab->Button11, Qt::LeftButton);
    EXPECT_EQ(told(), 3);
    // 3 stars from the ring, 5 from the first run and 2 from the second: none is lost for lack of
    // a mark.
    EXPECT_EQ(memoLines().size(), 10);
}

} // namespace
} // namespace mapwright
