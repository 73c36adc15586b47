// The map panel and the right column in the real window: pointer, keys, marks,
// picture files and placement by click.
#include "window/TForm1.h"

#include "window/ColourGrid.h"
#include "window/LeftPages.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/PictureFiles.h"
#include "window/PlayersTab.h"
#include "window/RightColumn.h"
#include "window/tests/WindowFixture.h"

#include <QCheckBox>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>

namespace mapwright {
namespace {

// Checks how the map panel and the right column react to pointer, keys, sliders and picture files.
// Most tests share a fixture that shows and activates the real window, then send input to controls
// found by name and read the outcome from labels, status panels, the document rows, the log and
// the pixels of the composed picture. Timer effects are tested by calling the handlers directly
// instead of waiting. Steps within a test build on each other, since slider value, focus, log and
// marks carry over. A last test needs no window and inspects the sample axis pictures.
class MapCanvasWindow : public test::WindowFixture {
protected:
    // Activation matters because the height keys and the shortcut status depend on keyboard focus.
    // A fatal ASSERT cannot be used in a constructor, so a failed wait is recorded but the test
    // body still runs.
    MapCanvasWindow() {
        form = std::make_unique<TForm1>(&reporter);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    // Panel 0 holds the map position, 1 the colour, 2 the pixel under the pointer and 3 the brush
    // size. The index is not range-checked.
    QString panel(int i) { return form->statusPanels[static_cast<std::size_t>(i)]->text(); }
    Pixel picturePixel(int x, int y) { return state().canvas.picture.pixel(x, y); }
};

TEST_F(MapCanvasWindow, ClickWithPlayersPlacesTheStartPointUnderThePointer) {
    openTab("Players");
    auto* players = control<QListWidget>("ListBoxStartLocation");
    // Item rectangles are relative to the viewport, so the click goes there and not to the list
    // widget. Selecting the player is expected to switch the placing tool as well, which the
    // button check confirms.
    QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, players->visualItemRect(players->item(1)).center());
    ASSERT_EQ(players->currentItem()->text(), "Player1");
    EXPECT_TRUE(control<QToolButton>("ToolButtonPlayerStart")->isChecked());

    // The 600 px picture spans 100000 units with the origin at pixel 300: (450 - 300) * 100000 /
    // 600 = 25000 and (120 - 300) * 100000 / 600 = -30000.
    clickMap({450, 120});

    EXPECT_TRUE(control<QSlider>("TrackBarZ")->hasFocus());
    // A pointer move shows one blank after "X:" in the label too; a height change shows three.
    EXPECT_EQ(control<QLabel>("LabelPosition")->text(), "X: 25000   Y: -30000   Z: 0");
    EXPECT_EQ(panel(0), "X: 25000   Y: -30000   Z: 0");
    EXPECT_EQ(panel(2), "X: 450   Y: 120");
    EXPECT_EQ(panel(3), "Brush size: 100 px"); // the automatic size of a start location
    const auto& rows = state().document.rows();
    // The row stores the height in the middle, so map Y -30000 becomes the third coordinate.
    EXPECT_NE(std::find(rows.begin(), rows.end(), "Player1point=addPoint(\"StartPos1\",{25000,0,-30000},{0,0,0})"),
              rows.end());
    EXPECT_EQ(state().log.lines().back(), "Add Player start location");
    EXPECT_EQ(picturePixel(450, 120), 0xFF0000FFu); // a blue mark, 100 px across
    // A 100 px mark centred on 450 covers 400 to 499. Pixel 401 has the fill colour, while 400 is
    // black and so differs from both the fill and the picture's ground colour 0xFF0A0E1A.
    EXPECT_EQ(picturePixel(401, 120), 0xFF0000FFu);
    EXPECT_EQ(picturePixel(400, 120), 0xFF000000u);
}

TEST_F(MapCanvasWindow, AnyButtonPlacesAndTheBrushLeavesPlacingToItsTicks) {
    clickMap({300, 300}, Qt::RightButton);
    EXPECT_EQ(state().log.lines().back(), "1");
    EXPECT_EQ(state().idCounter.idText(), "1");
    // Baseline for the brush stroke below: if the release placed an object, the log would grow
    // past this count.
    const std::size_t logged = state().log.lines().size();

    auto* brush = control<QCheckBox>("CheckBoxBrush");
    auto* timer = control<QTimer>("TimerBrush");
    brush->setChecked(true);
    auto* osa = control<MapImage>("Osa");
    QTest::mousePress(osa, Qt::LeftButton, {}, {100, 100});
    EXPECT_TRUE(timer->isActive());
    QTest::mouseRelease(osa, Qt::LeftButton, {}, {100, 100});
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(state().log.lines().size(), logged); // the release placed nothing

    // Unticked during the stroke: the release places and still stops the brush.
    QTest::mousePress(osa, Qt::LeftButton, {}, {100, 100});
    // Whether the release places is decided by the box at that moment, but stopping the timer must
    // not depend on it, or the brush would go on after the button is up. The log then ends in "2",
    // the ID after the first click's "1".
    brush->setChecked(false);
    QTest::mouseRelease(osa, Qt::LeftButton, {}, {100, 100});
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(state().log.lines().back(), "2");
}

TEST_F(MapCanvasWindow, PaintingUntickedPlacesWithoutAMark) {
    control<QCheckBox>("CheckBoxPaint")->setChecked(false);
    QTest::mouseClick(control<QToolButton>("ToolButtonObject"), Qt::LeftButton);
    const Pixel before = picturePixel(200, 200);
    auto* osa = control<MapImage>("Osa");
    // The move proves that panel 2 normally follows the pointer. Overwriting its text afterwards
    // makes any update by the placing click itself visible.
    QTest::mouseMove(osa, {200, 200});
    EXPECT_EQ(panel(2), "X: 200   Y: 200");
    form->statusPanels[2]->setText("before");
    QTest::mousePress(osa, Qt::LeftButton, {}, {200, 200});
    QTest::mouseRelease(osa, Qt::LeftButton, {}, {200, 200});
    // (200 - 300) * 100000 / 600 is -16666.67, and the fraction is dropped toward zero, giving
    // -16666.
    EXPECT_EQ(state().document.rows(), std::vector<std::string>{"asteroidADD=asteroidAdd(-16666,-16666,0,"});
    EXPECT_EQ(picturePixel(200, 200), before);
    EXPECT_EQ(panel(2), "before");
}

TEST_F(MapCanvasWindow, HeightKeysTimersAndStatus) {
    auto* slider = control<QSlider>("TrackBarZ");
    auto* label = control<QLabel>("LabelPosition");
    // Moving over the map hands the focus to the height slider, which the key presses below need.
    // Pixel 300,300 is the origin, so X and Y stay 0 and only Z varies in the labels.
    QTest::mouseMove(control<MapImage>("Osa"), {300, 300});
    ASSERT_TRUE(slider->hasFocus());

    QTest::keyClick(slider, Qt::Key_A);
    // The slider runs opposite to the height: value -3000 means Z 3000, so that raising moves the
    // handle toward the top.
    EXPECT_EQ(slider->value(), -3000);
    EXPECT_EQ(label->text(), "X:   0   Y: 0   Z: 3000");
    EXPECT_EQ(panel(0), "X: 0   Y: 0   Z: 3000");
    // Z and Y both lower by 3000, and Shift makes no difference: 3000 goes to 0, then to -3000.
    QTest::keyClick(slider, Qt::Key_Z, Qt::ShiftModifier);
    QTest::keyClick(slider, Qt::Key_Y);
    EXPECT_EQ(label->text(), "X:   0   Y: 0   Z: -3000");
    // Keys that are not shortcuts move the slider as usual: Up goes toward the top.
    QTest::keyClick(slider, Qt::Key_Up);
    EXPECT_EQ(slider->value(), 2999);

    QTest::keyClick(slider, Qt::Key_W);
    EXPECT_TRUE(control<QTimer>("TimerZslowup")->isActive());
    // One tick raises Z by 100, here from -2999 (slider 2999) to -2899.
    form->mapPanel->TimerZslowupTimer();
    EXPECT_EQ(label->text(), "X:   0   Y: 0   Z: -2899");
    // Starting the slow descent must stop the slow climb, otherwise the two timers would work
    // against each other.
    QTest::keyClick(slider, Qt::Key_X);
    EXPECT_FALSE(control<QTimer>("TimerZslowup")->isActive());
    EXPECT_TRUE(control<QTimer>("TimerZslowdown")->isActive());
    QTest::mouseClick(control<QPushButton>("Button19"), Qt::LeftButton);
    EXPECT_FALSE(control<QTimer>("TimerZslowdown")->isActive());

    control<QCheckBox>("CheckBoxx10")->setChecked(true);
    // Ticking the box rescales the current height at once: -2899 * 10 = -28990, without moving the
    // slider.
    EXPECT_EQ(state().mapPosition.z, -28990);
    QTest::keyClick(slider, Qt::Key_Space);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(label->text(), "X:   0   Y: 0   Z: 0");

    QTest::keyClick(slider, Qt::Key_F);
    EXPECT_TRUE(control<QCheckBox>("Checkoffset")->isChecked());
    EXPECT_TRUE(control<QTimer>("TimerZoffset")->isActive());
    control<QLineEdit>("Zoffset")->setText("x");
    const std::size_t logged = state().log.lines().size();
    // Two ticks with the same bad offset add a single log line, so a running timer does not flood
    // the log. The timer keeps its state until F switches it off.
    form->mapPanel->TimerZoffsetTimer();
    form->mapPanel->TimerZoffsetTimer();
    EXPECT_EQ(state().log.lines().size(), logged + 1);
    EXPECT_EQ(state().log.lines().back(), "offset: 'x' is not a valid integer value");
    QTest::keyClick(slider, Qt::Key_F);
    EXPECT_FALSE(control<QTimer>("TimerZoffset")->isActive());

    slider->setValue(1234);
    QTest::mouseClick(control<QPushButton>("ButtonZreset"), Qt::LeftButton);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(panel(0), "X: 0   Y: 0   Z: 0");

    // The mouse wheel changes nothing.
    slider->setFocus();
    // One wheel notch is 120. The slider has the focus and stands at 0, far from both ends, so a
    // step in either direction would show.
    QWheelEvent wheel(QPointF(20, 300), slider->mapToGlobal(QPointF(20, 300)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 0);

    auto* keys = control<QLabel>("LabelKeys");
    EXPECT_EQ(keys->text(), "status");
    form->mapPanel->TimerSysTimer();
    EXPECT_EQ(keys->text(), "Keyboard shortcut active");
    EXPECT_EQ(keys->palette().color(QPalette::WindowText), QColor(0, 255, 0));
    // The status follows the focus: with an edit field focused, A must reach that field as text
    // and leave the height alone.
    control<QLineEdit>("Zoffset")->setFocus();
    form->mapPanel->TimerSysTimer();
    EXPECT_EQ(keys->text(), "Keyboard disabled");
    EXPECT_EQ(keys->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QTest::keyClick(control<QLineEdit>("Zoffset"), Qt::Key_A);
    EXPECT_EQ(slider->value(), 0);

    QTest::mouseClick(control<QPushButton>("Button20"), Qt::LeftButton);
    // The offset message logged earlier is gone, so the key list replaces the log and is not
    // appended to it.
    ASSERT_EQ(state().log.lines().size(), 7u);
    EXPECT_EQ(state().log.lines().front(), "A = Increase Z high by 3000");
    EXPECT_EQ(state().log.lines().back(), "F = enable disable Offset");
}

TEST_F(MapCanvasWindow, StyleControls) {
    auto* grid = control<ColourGrid>("CColorGrid1");
    auto* autoColour = control<QCheckBox>("CheckBoxAutoColor");
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(9).center()); // red
    EXPECT_EQ(panel(1), "Color: 255");
    EXPECT_FALSE(autoColour->isChecked());
    // Mark colours keep red in the low byte, whereas picture pixels are ARGB. The value 255 is
    // therefore drawn as 0xFFFF0000.
    EXPECT_EQ(state().markStyle.markColour, 255u);
    clickMap({100, 500});
    EXPECT_EQ(picturePixel(100, 500), 0xFFFF0000u);

    // A value unlike the grid's 255 is needed here, so that switching between automatic and chosen
    // colour can be told apart.
    state().markStyle.autoColour = 0xFF0000;
    autoColour->setChecked(true);
    EXPECT_EQ(state().markStyle.markColour, 0xFF0000u);
    autoColour->setChecked(false); // back to the grid's colour
    EXPECT_EQ(state().markStyle.markColour, 255u);

    auto* size = control<QSlider>("TrackBarBrushSize");
    EXPECT_EQ(size->minimum(), 1);
    EXPECT_EQ(size->maximum(), 100);
    // The slider counts half the width: 20 gives 40 px. Around 300 that covers 280 to 319, where
    // 318 is filled and 319 is black.
    size->setValue(20);
    EXPECT_EQ(panel(3), "Brush size: 40 px");
    EXPECT_FALSE(control<QCheckBox>("CheckBoxBrushAuto")->isChecked());
    clickMap({300, 300});
    EXPECT_EQ(picturePixel(300 + 18, 300), 0xFFFF0000u);
    EXPECT_EQ(picturePixel(300 + 19, 300), 0xFF000000u);
}

TEST_F(MapCanvasWindow, PictureFiles) {
    clickMap({300, 300});
    const Pixel mark = picturePixel(300, 300);
    auto* clear = control<QPushButton>("Button5");

    // No osa.bmp: the marks go all the same, the axis picture stays.
    ASSERT_NE(mark, state().canvas.background.pixel(300, 300));
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(state().canvas.marks.size(), 0u);
    EXPECT_EQ(picturePixel(300, 300), state().canvas.background.pixel(300, 300));
    EXPECT_EQ(picturePixel(0, 0), 0xFF0A0E1Au);
    // Puts the cleared mark back, because Save must store it for the Load check further down.
    clickMap({300, 300});

    QImage green(600, 600, QImage::Format_RGB32);
    green.fill(QColor(0, 128, 0));
    ASSERT_TRUE(green.save("osa.bmp", "BMP"));
    QImage purple(600, 600, QImage::Format_RGB32);
    purple.fill(QColor(128, 0, 128));
    ASSERT_TRUE(purple.save("osa_inv.bmp", "BMP"));

    QTest::mouseClick(control<QPushButton>("Button6"), Qt::LeftButton); // Save, marks included
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(picturePixel(300, 300), 0xFF008000u);
    control<QCheckBox>("CheckBoxInvert")->setChecked(true); // a click on the box reloads too
    EXPECT_EQ(picturePixel(300, 300), 0xFF800080u);

    QTest::mouseClick(control<QPushButton>("Button9"), Qt::LeftButton); // Load
    EXPECT_EQ(picturePixel(300, 300), mark);
    EXPECT_EQ(picturePixel(0, 0), 0xFF0A0E1Au); // the axis picture's ground

    // Both places hold unreadable data, yet only one message is expected, and the picture on
    // screen must survive the failed load.
    folder.write("scripts/tempaxis.bmp", "not a picture");
    folder.write("tempaxis.bmp", "not a picture");
    QTest::mouseClick(control<QPushButton>("Button9"), Qt::LeftButton);
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(picturePixel(300, 300), mark);

    // A read-only picture file is reported and left as it was.
    std::filesystem::permissions("tempaxis.bmp", std::filesystem::perms::owner_read);
    QTest::mouseClick(control<QPushButton>("Button6"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(reporter.messages.back(), "Cannot create file tempaxis.bmp");
    // The refused save must not have written to the scripts folder either.
    EXPECT_EQ(folder.read("scripts/tempaxis.bmp"), "not a picture");
}

TEST_F(MapCanvasWindow, PictureKeepsItsPlaceAndZoomReadsOne) {
    // A wrong text is planted first, so the "1" can only come from the resize handler.
    form->Label4->setText("7");
    form->FormResize();
    EXPECT_EQ(form->Label4->text(), "1");
    auto* osa = control<MapImage>("Osa");
    EXPECT_EQ(osa->geometry(), QRect(240, 0, 600, 600));
    EXPECT_EQ(osa->cursor().shape(), Qt::CrossCursor);
    auto* slider = control<QSlider>("TrackBarZ");
    EXPECT_EQ(slider->geometry(), QRect(16, 0, 45, 601));
    EXPECT_EQ(slider->minimum(), -50000);
    EXPECT_EQ(slider->maximum(), 50000);
    EXPECT_TRUE(control<QTimer>("TimerSys")->isActive());
    EXPECT_EQ(control<QTimer>("TimerSys")->interval(), 500);
    EXPECT_EQ(control<QLineEdit>("Zoffset")->text(), "3000");
    EXPECT_EQ(control<QCheckBox>("CheckBoxx10")->text(), "Size x 10 ");
}

} // namespace
} // namespace mapwright

namespace mapwright {
namespace {

TEST(SampleAxisPictures, ClearAndInvertFindTheirPicturesInTheSample) {
    const std::string scripts = std::string(SAMPLE_WORKSPACE) + "/scripts/";
    MapRaster plain, inverted;
    ASSERT_TRUE(loadPicture(scripts + "osa.bmp", plain));
    ASSERT_TRUE(loadPicture(scripts + "osa_inv.bmp", inverted));
    for (const MapRaster* picture : {&plain, &inverted}) {
        EXPECT_EQ(picture->width(), 600);
        EXPECT_EQ(picture->height(), 600);
    }
    // A dark angle guide and its light inversion.
    const auto brightness = [](Pixel p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
    EXPECT_LT(brightness(plain.pixel(10, 10)), 100u);
    EXPECT_GT(brightness(inverted.pixel(10, 10)), 600u);
    EXPECT_NE(plain.pixel(300, 30), plain.pixel(10, 10)); // the compass ring at the top
}

} // namespace
} // namespace mapwright
