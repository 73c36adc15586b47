// Undo and redo through the window's buttons and keys, and symmetric placement
// through the "Symmetry" control.
#include "window/tests/WindowFixture.h"

#include "window/LevelDocumentModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QTableView>
#include <QToolButton>

namespace mapwright {
namespace {

using Rows = std::vector<std::string>;

// The helpers look controls up by object name at each call, so they work only after open() has
// made the window.
struct UndoWindow : test::WindowFixture {
    QToolButton* undoButton() { return control<QToolButton>("ButtonUndo"); }
    QToolButton* redoButton() { return control<QToolButton>("ButtonRedo"); }
    // A key as the keyboard sends it, to whatever control has the focus.
    void press(int key, Qt::KeyboardModifiers modifiers) {
        // The key goes to the focused control because that control may use the key itself before a
        // shortcut of the window acts. A failed ASSERT leaves only press(); the test that called
        // it goes on.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
    std::size_t markCount() { return state().canvas.marks.size(); }
    int objectsRowCount() { return control<QTableView>("Objects")->model()->rowCount(); }
};

// Checks the document, the grid, the ID counter and the painted pixel side by side, because a step
// could restore one of them and leave another behind.
TEST_F(UndoWindow, CtrlZTakesAClickBackAndCtrlYDoesItAgain) {
    open();
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(redoButton()->isEnabled());
    control<QToolButton>("ToolButtonObject")->click();
    // Taken before the click, so that undo is compared with the empty picture and not merely with
    // the placed one.
    const QRgb before = state().canvas.picture.pixel(450, 120);

    clickMap(QPoint(450, 120));
    // Pixel (300, 300) is the world's origin, as the brush test below shows. The click lies 150
    // pixels right of it and 180 above, which at about 166.7 units a pixel gives 25000 and -30000.
    const Rows placed{"asteroidADD=asteroidAdd(25000,-30000,0,"};
    ASSERT_EQ(state().document.rows(), placed);
    EXPECT_EQ(state().idCounter.value(), 1);
    EXPECT_NE(state().canvas.picture.pixel(450, 120), before);
    EXPECT_TRUE(undoButton()->isEnabled());
    EXPECT_EQ(undoButton()->toolTip(), "Undo placement");
    // The pointer over the map gave the height slider the focus; its letter keys
    // must not see Ctrl+Z or Ctrl+Y.
    ASSERT_EQ(QApplication::focusWidget(), control<QSlider>("TrackBarZ"));
    const int height = control<QSlider>("TrackBarZ")->value();

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(objectsRowCount(), 0);
    EXPECT_EQ(state().idCounter.value(), 0);
    EXPECT_EQ(state().canvas.picture.pixel(450, 120), before);
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_EQ(redoButton()->toolTip(), "Redo placement");

    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().document.rows(), placed);
    EXPECT_EQ(objectsRowCount(), 1);
    EXPECT_EQ(state().idCounter.value(), 1);
    EXPECT_NE(state().canvas.picture.pixel(450, 120), before);

    press(Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z is a second key for redo, so the row taken back just above returns.
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(state().document.rows(), placed);
    EXPECT_EQ(control<QSlider>("TrackBarZ")->value(), height);

    // Nothing left to do again: the keys still do nothing to the height.
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(control<QSlider>("TrackBarZ")->value(), height);
    EXPECT_EQ(state().document.rows(), placed);
}

TEST_F(UndoWindow, AStrokeIsOneStepAndEditsOfTheDocumentAreStepsToo) {
    open();
    control<QToolButton>("ToolButtonObject")->click();
    control<QCheckBox>("CheckBoxBrush")->setChecked(true);
    pointAtMap(QPoint(300, 300));
    // The handlers take only a button, so the pointer must already be over the map. The ticks are
    // called directly instead of waited for, which fixes their number: three in the first stroke,
    // one in the second.
    form->OsaMouseDown(Qt::LeftButton);
    for (int tick = 0; tick < 3; ++tick)
        form->TimerBrushTimer();
    form->OsaMouseUp(Qt::LeftButton);
    form->OsaMouseDown(Qt::LeftButton);
    form->TimerBrushTimer();
    form->OsaMouseUp(Qt::LeftButton);
    // Each tick places one object and the press itself none, hence 3 + 1 = 4 rows and marks, while
    // the history counts just the two strokes.
    EXPECT_EQ(state().history.count(), 2u);
    EXPECT_EQ(state().document.size(), 4u);
    EXPECT_EQ(markCount(), 4u);

    // An edit in the grid, then "Clear".
    auto* model = control<QTableView>("Objects")->model();
    model->setData(model->index(0, 1), "asteroidAdd(1,2,3,");
    form->findChild<QAction*>("Clear1")->trigger();
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(undoButton()->toolTip(), "Undo clear");

    // Steps come back newest first: the clear, the grid edit, the one-object stroke, then the
    // three-object stroke. The size stays 4 across the grid edit, so only value(0) tells those two
    // states apart.
    undoButton()->click();
    EXPECT_EQ(state().document.size(), 4u);
    EXPECT_EQ(state().document.value(0), "asteroidAdd(1,2,3,");
    undoButton()->click();
    EXPECT_EQ(state().document.value(0), "asteroidAdd(0,0,0,");
    undoButton()->click();
    EXPECT_EQ(state().document.size(), 3u);
    EXPECT_EQ(markCount(), 3u);
    undoButton()->click();
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(markCount(), 0u);
    EXPECT_EQ(state().idCounter.value(), 0);
    redoButton()->click();
    EXPECT_EQ(state().document.size(), 3u);
    EXPECT_EQ(state().idCounter.value(), 3);
}

TEST_F(UndoWindow, FourFoldSymmetryPlacesFourPlayersAndOneUndoTakesThemBack) {
    open();
    auto* symmetry = control<QComboBox>("ComboBoxSymmetry");
    symmetry->setCurrentText("4-fold");
    EXPECT_EQ(state().symmetry, Symmetry::Rotational4);
    openTab("Players");
    auto* players = control<QListWidget>("ListBoxStartLocation");
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {},
                      players->visualItemRect(players->item(0)).center());
    // The option grid is on screen while the placement raises "Players".
    openTab("Options");
    auto* options = control<QTableView>("ValueListEditorOption")->model();

    clickMap(QPoint(450, 120));
    // Each quarter turn sends (x, z) to (-z, x): (25000, -30000) becomes (30000, 25000), then
    // (-25000, 30000), then (-30000, -25000). A player takes two rows, and its point is the
    // second, so the points stand at the odd indexes.
    ASSERT_EQ(state().document.size(), 8u);
    EXPECT_EQ(state().document.value(1), "addPoint(\"StartPos0\",{25000,0,-30000},{0,0,0})");
    EXPECT_EQ(state().document.value(3), "addPoint(\"StartPos1\",{30000,0,25000},{0,0,0})");
    EXPECT_EQ(state().document.value(5), "addPoint(\"StartPos2\",{-25000,0,30000},{0,0,0})");
    EXPECT_EQ(state().document.value(7), "addPoint(\"StartPos3\",{-30000,0,-25000},{0,0,0})");
    EXPECT_EQ(state().options.lookup("Players"), "4");
    EXPECT_EQ(options->index(3, 1).data().toString(), "4");
    EXPECT_EQ(markCount(), 4u);

    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(markCount(), 0u);
    // The player count belongs to the same step as the rows, so one undo also puts 2 back in the
    // option grid.
    EXPECT_EQ(options->index(3, 1).data().toString(), "2");
}

// A ring of start points refused near the edge leaves no trace at all: no row,
// no counter step, no mark, no step to take back and no "*".
TEST_F(UndoWindow, ARefusedRingOfPlayersLeavesNoTrace) {
    open();
    control<QComboBox>("ComboBoxSymmetry")->setCurrentText("3-fold");
    openTab("Players");
    auto* players = control<QListWidget>("ListBoxStartLocation");
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {},
                      players->visualItemRect(players->item(0)).center());
    const QRgb before = state().canvas.picture.pixel(40, 40);

    // Seen from the centre (300, 300) the click is at (-260, -260). Turned by 120 and 240 degrees
    // it lands near (655, 205) and (205, 655). The clicked point itself would fit, but the ring is
    // placed whole or not at all.
    clickMap(QPoint(40, 40)); // near the top-left corner: two images fall outside
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(state().idCounter.value(), 0);
    EXPECT_EQ(markCount(), 0u);
    EXPECT_EQ(state().canvas.picture.pixel(40, 40), before);
    EXPECT_FALSE(undoButton()->isEnabled());
    EXPECT_FALSE(form->windowTitle().startsWith("*"));
    EXPECT_EQ(control<QLabel>("StatusBar1Notice")->text().contains("no players are placed"), true);
}

} // namespace
} // namespace mapwright
