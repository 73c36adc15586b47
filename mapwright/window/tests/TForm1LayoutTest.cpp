// The main window's regions, tabs and tool buttons as the map maker first sees them.
#include "window/TForm1.h"
#include "window/tests/WindowFixture.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace mapwright {
namespace {

// These tests measure the window: the rectangles of its regions, its tab order, its tool buttons,
// whether captions fit their space, and that the mouse wheel leaves values alone. Each test builds
// its own form instead of using the shared fixture, first creating a scripts folder and a reporter
// and then the form that is given the reporter. Tests that depend on fonts, styles or events also
// show the form before measuring.
QStringList tabCaptions(const QTabWidget* tabs) {
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

// The scripts folder must exist before the form is made, since start-up reports an error without
// it. Locals are destroyed in reverse order, so the form goes before the reporter it points to.
TEST(TForm1Layout, RegionsSitWhereTheWindowPutsThem) {
    platform::test::TempFolder folder;
    folder.write("scripts/.keep", "");
    platform::test::RecordingReporter reporter;
    TForm1 form(&reporter);

    EXPECT_EQ(form.windowTitle(), "Morvane Map Generator 1.0.2");
    EXPECT_EQ(form.size(), QSize(1264, 832));
    // Equal limits mean that the user can't resize the window, which is what lets the rectangles
    // below be fixed numbers.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());

    // Each rectangle is relative to the region's parent. The rows add up to the window height, 25
    // + 608 + 180 + 19 = 832, and in the bottom row 796 plus a gap of 2 plus 466 gives the width
    // of 1264. Changing one region therefore means changing its neighbours.
    const std::vector<std::pair<const char*, QRect>> regions{
        {"ToolBar1", QRect(0, 0, 1264, 25)},      {"Panel2", QRect(0, 25, 336, 608)},
        {"PanelOsaXY", QRect(336, 25, 840, 608)}, {"Panel1", QRect(0, 633, 1264, 180)},
        {"StatusBar1", QRect(0, 813, 1264, 19)},  {"PageControl1", QRect(0, 0, 796, 180)},
        {"Panel3", QRect(798, 0, 466, 180)},
    };
    for (const auto& [name, place] : regions) {
        auto* region = form.findChild<QWidget*>(name);
        ASSERT_NE(region, nullptr) << name;
        EXPECT_EQ(region->geometry(), place) << name;
    }
}

TEST(TForm1Layout, TabsAndToolButtonsStartAsTheMapMakerExpects) {
    platform::test::TempFolder folder;
    folder.write("scripts/.keep", "");
    platform::test::RecordingReporter reporter;
    TForm1 form(&reporter);

    auto* left = form.findChild<QTabWidget*>("PageControlObjects");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(tabCaptions(left),
              QStringList({"Options", "Scripts", "Players", "ringADD", "asteroidADD", "local", "starfield"}));
    // Compared by caption rather than index, so the message names the tab that is wrongly in
    // front.
    EXPECT_EQ(left->tabText(left->currentIndex()), "ringADD");

    auto* bottom = form.findChild<QTabWidget*>("PageControl1");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(tabCaptions(bottom),
              QStringList({"Objects", "Generated .level", "Custom script", "Log", "local", "Problems"}));
    EXPECT_EQ(bottom->tabText(bottom->currentIndex()), "Objects");
    // The left control has a tab called "local" as well, so the object name and the memo inside
    // confirm that this is the preview page.
    EXPECT_EQ(bottom->widget(4)->objectName(), "TabSheetLocalPreview");
    EXPECT_TRUE(bottom->widget(4)->isAncestorOf(form.findChild<QWidget*>("MemolocalPreview")));

    const std::vector<std::pair<const char*, QString>> buttons{
        {"ToolButtonPlayerStart", "Players"},
        {"ToolButtonResources", "ringADD"},
        {"ToolButtonObject", "asteroidADD"},
        {"ToolButtonlocal", "local (asteroid, nebula generator("},
    };
    // The buttons sit edge to edge, so the expected left side moves on by one width each time:
    // 481, 642, 803, 964. The list above must stay in screen order for this to work.
    int left_edge = 481;
    for (const auto& [name, caption] : buttons) {
        auto* button = form.findChild<QToolButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
        EXPECT_TRUE(button->isCheckable());
        EXPECT_FALSE(button->isChecked()) << name;
        EXPECT_EQ(button->geometry(), QRect(left_edge, 2, 161, 21)) << name;
        left_edge += 161;
    }

    auto* colour = form.findChild<QLabel*>("StatusBar1Panel1");
    ASSERT_NE(colour, nullptr);
    // Just the start of the text is fixed here; what follows the colon is left open.
    EXPECT_TRUE(colour->text().startsWith("Color:"));
}

TEST(TForm1Layout, CaptionsFitTheirDesignedSizes) {
    platform::test::TempFolder folder;
    folder.write("scripts/.keep", "");
    platform::test::RecordingReporter reporter;
    TForm1 form(&reporter);
    // Showing the form applies the style and lays out the children, which the size hints and tab
    // rectangles below depend on.
    form.show();

    // The longest tool button caption fits its 161 px button.
    auto* local = form.findChild<QToolButton*>("ToolButtonlocal");
    ASSERT_NE(local, nullptr);
    EXPECT_LE(local->sizeHint().width(), local->width());
    // It is condensed no more than it must be: one step wider would be cut off.
    const int stretch = local->font().stretch();
    // AnyStretch means that no stretch was set, and 100 is normal width, so the block runs just
    // for a condensed font. With a stretch of 80, for example, 85 must already be too wide. The
    // wider font stays on the button, which is harmless because the form belongs to this test.
    if (stretch != QFont::AnyStretch && stretch < 100) {
        QFont wider = local->font();
        wider.setStretch(stretch + 5);
        local->setFont(wider);
        EXPECT_GT(local->sizeHint().width(), local->width()) << "condensed to " << stretch;
    }

    // The last status panel reaches the bar's right edge, as the toolkit's last panel does, so the
    // longest brush size text shows whole although the panel's own width is 50.
    auto* brush = form.findChild<QLabel*>("StatusBar1Panel3");
    ASSERT_NE(brush, nullptr);
    // QRect::right() is left + width - 1, hence the - 1: a bar 1264 wide has 1263 as its last
    // pixel column.
    EXPECT_EQ(brush->geometry().right(), form.findChild<QWidget*>("StatusBar1")->width() - 1);
    EXPECT_LE(brush->fontMetrics().horizontalAdvance("Brush size: 200 px"), brush->contentsRect().width());

    // All seven tabs of the left page control show at once, no scrolling.
    auto* left = form.findChild<QTabWidget*>("PageControlObjects");
    ASSERT_NE(left, nullptr);
    const QTabBar* bar = left->tabBar();
    EXPECT_LE(bar->tabRect(bar->count() - 1).right(), left->width() - 1);

    // Every choice of "Symmetry" shows whole in the narrow right column.
    auto* symmetry = form.findChild<QComboBox*>("ComboBoxSymmetry");
    ASSERT_NE(symmetry, nullptr);
    // The style is asked for the part of the box that holds the text, without frame and arrow. The
    // option has to carry the widget's state and rectangle, and it must be marked as not editable
    // because the style may lay out the two kinds differently.
    QStyleOptionComboBox option;
    option.initFrom(symmetry);
    option.editable = false;
    const QRect field =
        symmetry->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, symmetry);
    for (int i = 0; i < symmetry->count(); ++i)
        EXPECT_LE(symmetry->fontMetrics().horizontalAdvance(symmetry->itemText(i)), field.width())
            << symmetry->itemText(i).toStdString();
}

// Sends one wheel event to the middle of the control. The delta is in eighths of a degree, so 120
// is one notch of a common mouse, and positive means away from the user. sendEvent() returns after
// the event is handled, so callers can read the value at once.
void turnWheel(QWidget* control, int delta) {
    const QPointF at(control->width() / 2.0, control->height() / 2.0);
    QWheelEvent wheel(at, control->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

TEST(TForm1Layout, TheMouseWheelChangesNothing) {
    platform::test::TempFolder folder;
    folder.write("scripts/.keep", "");
    platform::test::RecordingReporter reporter;
    TForm1 form(&reporter);
    form.show();
    // Controls on pages that were not opened yet would be missing from the searches below and so
    // go untested.
    test::openEveryTab(form);

    // Every slider (scroll bars aside), combo box and tab bar of the window.
    std::vector<std::pair<QWidget*, std::function<int()>>> controls;
    // QScrollBar also derives from QAbstractSlider, so it has to be filtered out. Each lambda
    // copies its pointer, since the loop variable is gone by the time it is called.
    for (auto* slider : form.findChildren<QAbstractSlider*>())
        if (!qobject_cast<QScrollBar*>(slider))
            controls.emplace_back(slider, [slider] { return slider->value(); });
    for (auto* combo : form.findChildren<QComboBox*>())
        controls.emplace_back(combo, [combo] { return combo->currentIndex(); });
    for (auto* tabs : form.findChildren<QTabBar*>())
        controls.emplace_back(tabs, [tabs] { return tabs->currentIndex(); });
    // Guards against searches that find nothing, which would let the loop below pass without
    // testing anything.
    ASSERT_GE(controls.size(), 5u); // the height, size and speed sliders and both page controls at least

    // Up alone proves little for a control at its limit, such as a combo box on its first entry.
    // Two steps down follow because one could just cancel the step up: from entry 1, up gives 0
    // and down gives 1 again, while a second down gives 2.
    for (const auto& [control, value] : controls) {
        const int before = value();
        turnWheel(control, 120);
        EXPECT_EQ(value(), before) << control->objectName().toStdString() << " up";
        turnWheel(control, -120);
        turnWheel(control, -120);
        EXPECT_EQ(value(), before) << control->objectName().toStdString() << " down";
    }
}

} // namespace
} // namespace mapwright
