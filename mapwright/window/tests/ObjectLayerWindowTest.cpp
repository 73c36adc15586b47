// The object layer in the real window, driven by real mouse events: the
// sample level opened, its objects hovered, picked, dragged, deleted and
// raised, the map zoomed, and a start point placed at a known place at 4x.
#include "toolkit/QtText.h"
#include "window/MapPointer.h"
#include "window/ObjectLayer.h"
#include "window/SideView.h"
#include "window/tests/WindowFixture.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include "platform/TextFile.h"

#include <filesystem>

namespace mapwright {
namespace {

struct ObjectLayerWindow : test::WindowFixture {
    ObjectLayerWindow() {
        std::filesystem::copy(SAMPLE_WORKSPACE, folder.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(SAMPLE_LEVEL, folder.path() / "SampleMap.level");
        const auto drive = folder.mapDrive('D', "drive_d");
        std::filesystem::create_directories(drive / "homeworld2/Data/leveldata/multiplayer/morvanelevels");
    }

    void drag(QWidget* widget, QPoint from, QPoint to) {
        if (widget == osa())
            pointAtMap(from);
        QTest::mousePress(widget, Qt::LeftButton, {}, from);
        QTest::mouseMove(widget, from + (to - from) / 2);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
    }

    void openSample() {
        open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        levelToOpen = (folder.path() / "SampleMap.level").string();
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        ASSERT_EQ(reporter.messages, std::vector<std::string>{});
    }

    QWidget* osa() { return control<QWidget>("Osa"); }
    ObjectLayer& layer() { return *form->objectLayer; }
    const LevelDocument& document() { return state().document; }

    // The first row whose value starts so.
    std::size_t rowStarting(const std::string& start) {
        for (std::size_t row = 0; row < document().size(); ++row)
            if (std::string_view(document().value(row)).starts_with(start))
                return row;
        ADD_FAILURE() << "no row " << start;
        return 0;
    }

    // Where the map shows a level position now.
    QPoint shown(double x, double y) {
        const ViewPoint at = state().mapView.controlOf(x, y, state().derived.levelSizeNumber, false);
        return {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y))};
    }

    void wheel(QPoint at, int notches) {
        QWheelEvent event(QPointF(at), QPointF(osa()->mapToGlobal(at)), {}, QPoint(0, 120 * notches),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(osa(), &event);
    }

    QString hover(QPoint at) {
        pointAtMap(at);
        QHelpEvent event(QEvent::ToolTip, at, osa()->mapToGlobal(at));
        QApplication::sendEvent(osa(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    std::size_t selectedRow() {
        return static_cast<std::size_t>(control<QTableView>("Objects")->currentIndex().row());
    }

    void undo() { control<QToolButton>("ButtonUndo")->click(); }
};

TEST_F(ObjectLayerWindow, HoverPickDragDeleteRaiseZoomAndPlace) {
    openSample();
    // Two start points, twelve pebbles of the kept loop, a ring, a dust cloud,
    // a pebble, two asteroids and six placed with asteroidAdd.
    ASSERT_EQ(layer().placed().objects().size(), 25u);
    ASSERT_TRUE(control<QCheckBox>("CheckBoxObjects")->isChecked());

    // Hover: the row and its statement; a script's pebble says it cannot move.
    const std::size_t pebbleRow = rowStarting("addPebble(\"Pebble_1\",{9000,500,-9000}");
    EXPECT_EQ(hover(shown(9000, -9000)),
              QString("ringADD (row %1): addPebble(\"Pebble_1\",{9000,500,-9000},0,0,0)\npebble at X 9000, Y -9000, Z 500")
                  .arg(pebbleRow + 1));
    const QString scriptPebble = hover(shown(24000, 0));
    EXPECT_TRUE(scriptPebble.contains("addPebble(\"Pebble_1\", {r * cos(angle), 0, r * sin(angle)}, 0, 0, 0)"))
        << scriptPebble.toStdString();
    EXPECT_TRUE(scriptPebble.endsWith("Placed by a script: it cannot be moved here"));
    EXPECT_FALSE(layer().objectAt({20, 20}));

    // Without "Select" a click places as ever (no tool is down: only the counter steps).
    const std::size_t rows = document().size();
    const std::int32_t counter = state().idCounter.value();
    clickMap(shown(9000, -9000));
    EXPECT_EQ(document().size(), rows);
    EXPECT_EQ(state().idCounter.value(), counter + 1);

    // Select: a click picks the row in "Objects"; a script's object its line in "Generated .level".
    control<QCheckBox>("CheckBoxSelect")->setChecked(true);
    clickMap(shown(9000, -9000));
    EXPECT_EQ(selectedRow(), pebbleRow);
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentWidget(), control<QTableView>("Objects"));
    clickMap(shown(24000, 0));
    auto* memo = control<QPlainTextEdit>("MemoLevel");
    EXPECT_EQ(control<QTabWidget>("PageControl1")->currentWidget(), memo);
    EXPECT_EQ(memo->textCursor().selectedText(), "    addPebble(\"Pebble_1\", {r * cos(angle), 0, r * sin(angle)}, 0, 0, 0)");
    EXPECT_EQ(state().idCounter.value(), counter + 1); // nothing placed while selecting

    // Drag an asteroid: its row gets the place a click there would write; one undo step.
    const std::size_t asteroidRow = rowStarting("addAsteroid(\"Asteroid_3\",{6000,0,6000}");
    const std::string asteroidBefore = document().text(asteroidRow);
    const QPoint from = shown(6000, 6000), to(400, 250);
    pointAtMap(from);
    QTest::mousePress(osa(), Qt::LeftButton, {}, from);
    QTest::mouseMove(osa(), from + QPoint(5, -5));
    QTest::mouseMove(osa(), to);
    QTest::mouseRelease(osa(), Qt::LeftButton, {}, to);
    EXPECT_EQ(document().text(asteroidRow), "ringADD=addAsteroid(\"Asteroid_3\",{16666,0,-8333},100,100,100,100,100)");
    EXPECT_EQ(layer().objectAt({400, 250}).has_value(), true);
    EXPECT_EQ(document().size(), rows);
    EXPECT_EQ(state().history.undoName(), "move");
    undo();
    EXPECT_EQ(document().text(asteroidRow), asteroidBefore);
    // Read anew after the undo: the asteroid is back where it was.
    EXPECT_TRUE(layer().objectAt(ViewPoint{double(from.x()), double(from.y())}).has_value());
    EXPECT_FALSE(layer().objectAt({400, 250}).has_value());

    // A script's object is picked but does not move.
    const std::size_t steps = state().history.count();
    pointAtMap(shown(24000, 0));
    QTest::mousePress(osa(), Qt::LeftButton, {}, shown(24000, 0));
    QTest::mouseMove(osa(), QPoint(100, 100));
    QTest::mouseRelease(osa(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(document().size(), rows);
    EXPECT_EQ(state().history.count(), steps);
    EXPECT_EQ(control<QLabel>("StatusBar1Notice")->text(), "Placed by a script: it cannot be moved here");
    EXPECT_TRUE(state().history.canRedo()); // the move undone is still there to redo

    // Delete with the pointer on the map removes the picked row, one undo step.
    clickMap(shown(9000, -9000));
    ASSERT_EQ(selectedRow(), pebbleRow);
    pointAtMap(shown(9000, -9000));
    ASSERT_TRUE(control<QSlider>("TrackBarZ")->hasFocus());
    QTest::keyClick(control<QSlider>("TrackBarZ"), Qt::Key_Delete);
    EXPECT_EQ(document().size(), rows - 1);
    EXPECT_FALSE(layer().objectAt(ViewPoint{double(shown(9000, -9000).x()), double(shown(9000, -9000).y())}));
    EXPECT_EQ(state().history.undoName(), "delete");
    undo();
    EXPECT_EQ(document().size(), rows);
    EXPECT_EQ(document().value(pebbleRow), "addPebble(\"Pebble_1\",{9000,500,-9000},0,0,0)");

    // The side view: drag the pebble up to change its height only.
    control<QCheckBox>("CheckBoxSideView")->setChecked(true);
    SideView& side = *form->sideView;
    ASSERT_TRUE(side.isVisible());
    const QPoint low(shown(9000, -9000).x(), static_cast<int>(std::lround(side.rowOf(500))));
    const QPoint high(low.x(), 20);
    QTest::mousePress(&side, Qt::LeftButton, {}, low);
    QTest::mouseMove(&side, high);
    QTest::mouseRelease(&side, Qt::LeftButton, {}, high);
    // The pebble rose by the pointer's step, from where it was grabbed.
    const int risen = 500 + static_cast<int>((low.y() - 20) * 50000.0 / (side.height() / 2.0));
    EXPECT_EQ(document().value(pebbleRow), "addPebble(\"Pebble_1\",{9000," + std::to_string(risen) + ",-9000},0,0,0)");
    EXPECT_GT(risen, 30000);
    EXPECT_EQ(state().history.undoName(), "height");

    // Zoom with the wheel about the pointer, then Home.
    wheel({300, 300}, 2);
    EXPECT_NEAR(state().mapView.zoom(), 2.0, 1e-9);
    wheel({300, 300}, 2);
    EXPECT_NEAR(state().mapView.zoom(), 4.0, 1e-9);
    EXPECT_EQ(control<QLabel>("LabelZoom")->text(), "Zoom 4x");

    // At 4x: a start point placed where level 1000, -2000 is shown lands exactly there.
    control<QCheckBox>("CheckBoxSelect")->setChecked(false);
    openTab("Players");
    auto* players = control<QListWidget>("ListBoxStartLocation");
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(players->item(0)).center());
    const QPoint place = shown(1000, -2000);
    EXPECT_EQ(place, QPoint(324, 252));
    clickMap(place);
    const std::size_t point = rowStarting("addPoint(\"StartPos0\"");
    EXPECT_EQ(document().value(point), "addPoint(\"StartPos0\",{1000,0,-2000},{0,0,0})");
    EXPECT_EQ(control<QLabel>("StatusBar1Panel0")->text(), "X: 1000   Y: -2000   Z: 0");
    // The mark is painted on the picture pixel under the pointer.
    EXPECT_EQ(control<QLabel>("StatusBar1Panel2")->text(), "X: 306   Y: 288");

    pointAtMap({10, 10});
    QTest::keyClick(control<QSlider>("TrackBarZ"), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(state().mapView.zoom(), 1.0);
}

// A drag keeps the object where it was grabbed under the pointer, and never
// takes it past the playing area: on the map a move there is refused as a
// click there is; in the side view the height stops at the strip's ends.
TEST_F(ObjectLayerWindow, ADragKeepsTheGrabAndStaysInThePlayingArea) {
    openSample();
    control<QCheckBox>("CheckBoxSelect")->setChecked(true);
    const std::size_t asteroidRow = rowStarting("addAsteroid(\"Asteroid_3\",{6000,0,6000}");
    // Grabbed 4 pixels right of and below its middle, let go at 404, 254: the
    // middle lands at 400, 250, each end worked out as a click there places.
    drag(osa(), shown(6000, 6000) + QPoint(4, 4), {404, 254});
    EXPECT_EQ(document().value(asteroidRow), "addAsteroid(\"Asteroid_3\",{16667,0,-8332},100,100,100,100,100)");

    // Past the right edge of the map nothing moves, and the status bar says why.
    const std::size_t pebbleRow = rowStarting("addPebble(\"Pebble_1\",{9000,500,-9000}");
    const std::size_t steps = state().history.count();
    const std::string pebble(document().value(pebbleRow));
    drag(osa(), shown(9000, -9000), {700, 150});
    EXPECT_EQ(state().history.count(), steps);
    EXPECT_EQ(document().value(pebbleRow), pebble);
    EXPECT_EQ(control<QLabel>("StatusBar1Notice")->text(), "Outside the playing area: nothing moved");

    // In the side view, dragged far above its top: the level size, not more.
    control<QCheckBox>("CheckBoxSideView")->setChecked(true);
    SideView& side = *form->sideView;
    const std::size_t asteroid5 = rowStarting("addAsteroid(\"Asteroid_3\",{-6000,0,-6000}");
    const QPoint at(shown(-6000, -6000).x(), static_cast<int>(std::lround(side.rowOf(0))));
    QTest::mousePress(&side, Qt::LeftButton, {}, at);
    QTest::mouseMove(&side, {at.x(), -400});
    QTest::mouseRelease(&side, Qt::LeftButton, {}, {at.x(), -400});
    EXPECT_EQ(document().value(asteroid5), "addAsteroid(\"Asteroid_3\",{-6000,50000,-6000},100,100,100,100,100)");
}

// Each step of a drag draws the objects left in place once for the whole
// drag: a frame is the same as one drawn afresh, also after the objects
// changed under the drag (an Undo while the button is held).
TEST_F(ObjectLayerWindow, DragFramesShowWhatAFreshFrameShows) {
    openSample();
    control<QCheckBox>("CheckBoxSelect")->setChecked(true);
    // A row gone before the drag, to come back by Undo during it.
    clickMap(shown(9000, -9000));
    QTest::keyClick(control<QSlider>("TrackBarZ"), Qt::Key_Delete);
    const auto frame = [&] {
        QImage image(osa()->size(), QImage::Format_RGB32);
        osa()->render(&image);
        return image;
    };
    const auto fresh = [&] {
        layer().documentChanged();
        return frame();
    };
    const QImage before = frame();
    const QPoint from = shown(6000, 6000);
    pointAtMap(from);
    QTest::mousePress(osa(), Qt::LeftButton, {}, from);
    QTest::mouseMove(osa(), from + QPoint(10, 0));
    frame();
    QTest::mouseMove(osa(), from + QPoint(30, 20));
    const QImage step = frame();
    EXPECT_NE(step, before);
    EXPECT_EQ(step, fresh());
    undo();
    const QImage undone = frame();
    EXPECT_NE(undone, step);
    EXPECT_EQ(undone, fresh());
    QTest::mouseRelease(osa(), Qt::LeftButton, {}, from);
}

// The gestures of the zoomed map keep every key's and button's meaning: Space
// and Home are the height slider's keys at any zoom, any button places, a
// drag with Ctrl held pans and changes nothing but the view, Ctrl+0 goes back
// to 1x.
TEST_F(ObjectLayerWindow, ZoomedKeysAndButtonsKeepTheirMeanings) {
    open();
    auto* height = control<QSlider>("TrackBarZ");
    pointAtMap({300, 300});
    QTest::keyClick(height, Qt::Key_Home);
    const int top = height->value();
    QTest::keyClick(height, Qt::Key_Space);
    ASSERT_EQ(height->value(), 0);

    wheel({300, 300}, 2);
    ASSERT_NEAR(state().mapView.zoom(), 2.0, 1e-9);
    pointAtMap({300, 300});
    QTest::keyClick(height, Qt::Key_Home);
    EXPECT_EQ(height->value(), top);
    EXPECT_NEAR(state().mapView.zoom(), 2.0, 1e-9);
    QTest::keyClick(height, Qt::Key_Space);
    EXPECT_EQ(height->value(), 0);

    // A middle click places as any button does.
    control<QToolButton>("ToolButtonObject")->click();
    clickMap({300, 300}, Qt::MiddleButton);
    EXPECT_EQ(document().size(), 1u);
    EXPECT_EQ(state().idCounter.value(), 1);

    // A pan with Ctrl: the view moves, the height, rows, counter and marks stay.
    QTest::keyClick(height, Qt::Key_A);
    const std::int32_t z = state().mapPosition.z;
    ASSERT_NE(z, 0);
    const std::size_t marks = state().canvas.marks.size();
    const ViewPoint origin = state().mapView.origin();
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton}) {
        pointAtMap({300, 300});
        QTest::mousePress(osa(), button, Qt::ControlModifier, {300, 300});
        QTest::mouseMove(osa(), {250, 260});
        QTest::mouseMove(osa(), {200, 220});
        QTest::mouseRelease(osa(), button, Qt::ControlModifier, {200, 220});
    }
    EXPECT_NE(state().mapView.origin(), origin);
    EXPECT_EQ(state().mapPosition.z, z);
    EXPECT_EQ(document().size(), 1u);
    EXPECT_EQ(state().idCounter.value(), 1);
    EXPECT_EQ(state().canvas.marks.size(), marks);

    QTest::keyClick(height, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(state().mapView.zoom(), 1.0);
    EXPECT_EQ(state().mapView.origin(), ViewPoint{});
}

// What a map maker does with the sample: open its level, zoom in, drag the
// ring, delete a pebble, raise an asteroid in the side view, take the raise
// back and export. The exported level holds exactly the first two changes.
TEST_F(ObjectLayerWindow, TheSampleLevelEditedOnTheMapAndExported) {
    openSample();
    const std::vector<std::string> original = platform::readLines((folder.path() / "SampleMap.level").string());
    control<QCheckBox>("CheckBoxSelect")->setChecked(true);
    control<QCheckBox>("CheckBoxSideView")->setChecked(true);

    wheel(shown(0, 0), 2); // 2x about the ring at the middle
    ASSERT_NEAR(state().mapView.zoom(), 2.0, 1e-9);
    // The ring, dragged to where a click at 400, 120 places: at 2x about the middle
    // control 400 is picture 350, so X = 50 * 50000 / 300 and Y = -90 * 50000 / 300.
    drag(osa(), shown(0, 0), {400, 120});
    // The pebble, deleted.
    clickMap(shown(9000, -9000));
    pointAtMap(shown(9000, -9000));
    QTest::keyClick(control<QSlider>("TrackBarZ"), Qt::Key_Delete);
    // An asteroid raised in the side view, then the raise taken back.
    SideView& side = *form->sideView;
    const int column = shown(-6000, -6000).x();
    drag(&side, {column, static_cast<int>(std::lround(side.rowOf(0)))}, {column, 10});
    EXPECT_EQ(state().history.undoName(), "height");
    undo();

    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>("Export_Level"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages, std::vector<std::string>{});
    std::vector<std::string> expected;
    for (const std::string& line : original) {
        if (line == "addPebble(\"Pebble_1\",{9000,500,-9000},0,0,0)")
            continue;
        expected.push_back(line == "ringAdd(0,0,0,12000,24,\"morvane_asteroid_small\",0)"
                               ? "ringAdd(8333,-15000,0,12000,24,\"morvane_asteroid_small\",0)"
                               : line);
    }
    ASSERT_EQ(expected.size() + 1, original.size());
    EXPECT_EQ(platform::readLines(
                  (folder.path() / "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels/SampleMap.level").string()),
              expected);
}

// Picking a script's object never replaces a "Generated .level" edited by hand.
TEST_F(ObjectLayerWindow, AnEditedLevelTextIsKept) {
    openSample();
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    auto* memo = control<QPlainTextEdit>("MemoLevel");
    memo->appendPlainText("-- my note");
    const QString edited = memo->toPlainText();
    control<QCheckBox>("CheckBoxSelect")->setChecked(true);
    clickMap(shown(24000, 0));
    EXPECT_EQ(memo->toPlainText(), edited);
    EXPECT_TRUE(control<QPlainTextEdit>("MemoLog")->toPlainText().contains(
        "The object is placed by line 28 of the level as generated"));
    // Generated again, the memo holds the level the objects came from: the line is shown.
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    clickMap(shown(24000, 0));
    EXPECT_EQ(memo->textCursor().selectedText(), "    addPebble(\"Pebble_1\", {r * cos(angle), 0, r * sin(angle)}, 0, 0, 0)");
}

// Unticking "Objects" hides the layer: nothing is drawn or picked.
TEST_F(ObjectLayerWindow, TheObjectsBoxHidesTheLayer) {
    openSample();
    const QPoint pebble = shown(9000, -9000);
    ASSERT_TRUE(layer().objectAt({double(pebble.x()), double(pebble.y())}));
    QImage withObjects(osa()->size(), QImage::Format_RGB32);
    osa()->render(&withObjects);
    control<QCheckBox>("CheckBoxObjects")->setChecked(false);
    EXPECT_FALSE(layer().objectAt({double(pebble.x()), double(pebble.y())}));
    QImage without(osa()->size(), QImage::Format_RGB32);
    osa()->render(&without);
    EXPECT_NE(withObjects, without);
    // The painted picture beneath is the same either way.
    QImage picture(reinterpret_cast<const uchar*>(state().canvas.picture.data()), 600, 600, 600 * 4,
                   QImage::Format_RGB32);
    EXPECT_EQ(without, picture.convertToFormat(QImage::Format_RGB32));
}

// A level may place a cloud of any size anywhere: the layer draws what a
// screen can show and leaves the rest, at any zoom.
TEST_F(ObjectLayerWindow, CloudsOfAnySizeAnywhereAreDrawnWithin) {
    open();
    // Far away, around everything, and a ring through the middle whose centre
    // lies billions of pixels off at 32x.
    for (const char* cloud : {"{1e13,0,1e13},{1,1,1,1},0,2e13", "{0,0,0},{1,1,1,1},0,2e13",
                              "{1.2e10,0,0},{1,1,1,1},0,2.4e10", "{0,0,0},{1,1,1,1},0,1000"})
        state().document.append("ringADD", std::string("addDustCloud(\"polySurface1\",\"d\",") + cloud + ")");
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    ASSERT_EQ(layer().placed().objects().size(), 4u);
    const QPoint middle = shown(0, 0);
    for (int notches : {0, 10}) { // 1x, then 32x
        wheel(middle, notches);
        // The cloud in the middle shows; the far ones leave the frame as it was.
        control<QCheckBox>("CheckBoxObjects")->setChecked(true);
        QImage with(osa()->size(), QImage::Format_RGB32);
        osa()->render(&with);
        control<QCheckBox>("CheckBoxObjects")->setChecked(false);
        QImage without(osa()->size(), QImage::Format_RGB32);
        osa()->render(&without);
        EXPECT_NE(with, without) << notches;
    }
}

} // namespace
} // namespace mapwright
