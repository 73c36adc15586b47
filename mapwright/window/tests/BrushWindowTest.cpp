// Brush painting in the real window. Ticks are run by calling the tick
// handler, never by waiting for the timer.
#include "window/LeftPages.h"
#include "window/LocalTab.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/MapToolBar.h"
#include "window/RightColumn.h"
#include "window/RingTab.h"
#include "window/tests/WindowFixture.h"

#include "platform/Random.h"

#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QListView>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace mapwright {
namespace {

using Lines = std::vector<std::string>;

class BrushWindowTest : public test::WindowFixture {
protected:
    void SetUp() override {
        open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        osa = control<MapImage>("Osa");
        brush = control<QCheckBox>("CheckBoxBrush");
        timer = control<QTimer>("TimerBrush");
    }

    // A press over the map at X 25000, Y -30000, where the pointer then rests.
    void press() {
        pointAtMap({450, 120});
        QTest::mousePress(osa, Qt::LeftButton, {}, {450, 120});
    }
    void release() { QTest::mouseRelease(osa, Qt::LeftButton, {}, {450, 120}); }
    void ticks(int k) {
        for (int i = 0; i < k; ++i)
            form->TimerBrushTimer();
    }
    std::int32_t counter() { return state().idCounter.value(); }

    MapImage* osa = nullptr;
    QCheckBox* brush = nullptr;
    QTimer* timer = nullptr;
};

TEST_F(BrushWindowTest, SpeedSliderSetsTheIntervalOnlyOnceMoved) {
    auto* speed = control<QSlider>("TrackBarBrush");
    EXPECT_EQ(speed->value(), 100);
    EXPECT_EQ(timer->interval(), 250);
    speed->setValue(1);
    EXPECT_EQ(timer->interval(), 1);
    speed->setValue(100);
    EXPECT_EQ(timer->interval(), 100);
}

TEST_F(BrushWindowTest, EveryTickPlacesAtTheSamePlaceAndTheReleaseOnlyStops) {
    QTest::mouseClick(form->mapToolBar->ToolButtonObject, Qt::LeftButton);
    brush->setChecked(true);
    const std::int32_t before = counter();

    // A click shorter than one interval places nothing.
    press();
    EXPECT_TRUE(timer->isActive());
    release();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(state().document.empty());
    EXPECT_EQ(counter(), before);

    press();
    ticks(4);
    EXPECT_TRUE(timer->isActive()); // a tick leaves the brush running
    release();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(state().document.rows(), Lines(4, "asteroidADD=asteroidAdd(25000,-30000,0,"));
    EXPECT_EQ(counter(), before + 4);
}

TEST_F(BrushWindowTest, BrushBoxChangedDuringAStroke) {
    QTest::mouseClick(form->mapToolBar->ToolButtonObject, Qt::LeftButton);

    // Unticked mid-stroke: the ticks go on and the release places once more.
    brush->setChecked(true);
    press();
    ticks(2);
    brush->setChecked(false);
    EXPECT_TRUE(timer->isActive());
    ticks(1);
    release();
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(state().document.size(), 4u);

    // Ticked after the press: no brush runs and the release places nothing.
    press();
    brush->setChecked(true);
    EXPECT_FALSE(timer->isActive());
    release();
    EXPECT_EQ(state().document.size(), 4u);
}

TEST_F(BrushWindowTest, AReleaseOutsideThePictureStopsTheBrush) {
    brush->setChecked(true);
    // Through the window system, which hands the release to the control that got the press.
    QWindow* window = form->windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, osa->mapTo(form.get(), QPoint(450, 120)));
    ASSERT_TRUE(timer->isActive());
    QTest::mouseRelease(window, Qt::LeftButton, {}, {1220, 700});
    EXPECT_FALSE(timer->isActive());
}

TEST_F(BrushWindowTest, AStrokeThatLeavesTheMapPlacesNothingOutsideAndSaysWhyOnce) {
    QTest::mouseClick(form->mapToolBar->ToolButtonObject, Qt::LeftButton);
    brush->setChecked(true);
    press();
    ticks(1);
    ASSERT_EQ(state().document.size(), 1u);
    const std::int32_t inside = counter();
    // The picture keeps the pointer while the button is down, also beyond its edge.
    form->mapPanel->OsaMouseMove(QPoint(881, 300));
    ASSERT_EQ(state().mapPosition.x, 96833);
    ticks(3);
    EXPECT_EQ(state().document.size(), 1u);
    EXPECT_EQ(counter(), inside);
    auto* notice = control<QLabel>("StatusBar1Notice");
    EXPECT_EQ(notice->text(), "Outside the playing area: nothing placed");
    EXPECT_EQ(std::count(state().log.lines().begin(), state().log.lines().end(),
                         "Outside the playing area: nothing placed"),
              1);
    release();
    press(); // a new stroke starts without the old reason
    EXPECT_EQ(notice->text(), "");
    release();
}

TEST_F(BrushWindowTest, EveryDustCloudOfAStrokeHasItsOwnAngle) {
    RingTab* ring = form->leftPages->ringTab;
    QTest::mouseClick(ring->RadioButtonDustCloud, Qt::LeftButton);
    QTest::mouseClick(form->mapToolBar->ToolButtonResources, Qt::LeftButton);
    brush->setChecked(true);
    platform::Random expected; // the program's generator, drawn only here so far
    press();
    expected.draw(360); // the press draws one angle that no row of the stroke uses
    ticks(3);
    release();
    Lines rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back("ringADD=addDustCloud(\"polySurface1\",{25000,0,-30000},{1,1,1,1}," +
                       std::to_string(expected.draw(360)) + ",10000)");
    EXPECT_EQ(state().document.rows(), rows);
}

TEST_F(BrushWindowTest, SquadronTicksShowTheFunctionLabel) {
    LocalObjects& local = state().localObjects;
    const auto& types = local.types().entries();
    local.types().select(
        static_cast<int>(std::find(types.begin(), types.end(), "hgn_scout") - types.begin()));
    local.typeClicked();
    state().tools = PlacementTools::only(&PlacementTools::local);
    openTab("local");
    auto* label = control<QLabel>("LlocalID");

    QTest::mouseClick(osa, Qt::LeftButton, {}, {450, 120});
    EXPECT_EQ(label->text(), "local, object ID = 1");
    brush->setChecked(true);
    press();
    ticks(1);
    EXPECT_EQ(label->text(), "local function, object ID = 2");
    release();
}

// A stroke at the end of the ID counter: the first tick that fails ends the
// stroke before its message is shown, so no tick fires under the message box
// (which also takes the release the stroke would have ended with).
TEST_F(BrushWindowTest, AFailingTickEndsTheStrokeBeforeItsMessage) {
    struct TimerWatch : platform::Reporter {
        QTimer* timer = nullptr;
        std::vector<bool> runningWhenShown;
        void showError(const std::string&) override { runningWhenShown.push_back(timer->isActive()); }
    } watch;
    watch.timer = timer;
    form->setReporter(&watch);
    state().idCounter.set(ObjectIdCounter::kLastId);
    brush->setChecked(true);
    press();
    ASSERT_TRUE(timer->isActive());
    ticks(1);
    EXPECT_EQ(watch.runningWhenShown, std::vector<bool>{false});
    EXPECT_FALSE(timer->isActive());
    form->setReporter(&reporter);
}

} // namespace
} // namespace mapwright
