// Every edit of a level of 100,000 rows in the real window, as the map maker
// makes it: one Undo and one Redo, one step of a drag (the event and the
// frame it shows), one Delete, one placement, one zoom notch (event and
// frame), and Generate Level after one row changed. Each must stay within a
// frame in processor time (16 ms); Generate Level within 150 ms.
#include "document/LevelDocument.h"
#include "session/MapSession.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/MapToolBar.h"
#include "window/ObjectLayer.h"
#include "window/TForm1.h"
#include "window/UndoButtons.h"
#include "window/CommandPanel.h"

#include "bench/WindowWorkspace.h"
#include "platform/Random.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace mapwright;

constexpr int kRows = 100000;

struct Workspace : bench::WindowWorkspace {
    Workspace() : WindowWorkspace("bench-map-edits") {}
};

// The window with a level of 100,000 rows of every kind the map tools write,
// spread over the map and generated once, as after opening it.
struct Level {
    Workspace workspace;
    bench::PrintingReporter reporter;
    TForm1 form{&reporter};

    Level() {
        form.show();
        platform::Random random(7);
        const auto at = [&] { return std::to_string(random.draw(90000) - 45000); };
        std::vector<std::string> rows;
        for (int i = 0; i < kRows; ++i) {
            const std::string x = at(), y = at(), z = at();
            switch (i % 4) {
            case 0: rows.push_back("ringADD=addPebble(\"rock\",{" + x + "," + z + "," + y + "},0,0,0)"); break;
            case 1: rows.push_back("ringADD=addAsteroid(\"Asteroid_3\",{" + x + "," + z + "," + y + "},100,100,100,100,100)"); break;
            case 2: rows.push_back("ringADD=ringAdd(" + x + "," + y + "," + z + ",5000,10)"); break;
            default: rows.push_back("asteroidADD=asteroidAdd(" + x + "," + y + "," + z + ",\"Box\", rock, 0, 0, 0, 0, 0)"); break;
            }
        }
        form.state().document.appendLines(rows);
        form.commandPanel->CheckBoxHeaderScript->setChecked(false);
        generate();
        if (form.objectLayer->placed().objects().size() != kRows)
            std::abort();
    }

    void generate() { form.commandPanel->ButtonGenerate->click(); }
    QWidget* osa() { return form.mapPanel->Osa; }
    // Moves the pointer over the map, as the map maker aims.
    void point(QPoint at) {
        QCursor::setPos(osa()->mapToGlobal(at));
        QTest::mouseMove(osa(), at);
    }
    void frame() {
        static QImage image(600, 600, QImage::Format_RGB32);
        osa()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The map control point where a row's object is shown.
    QPoint shown(std::size_t row) {
        const PlacedObjects& placed = form.objectLayer->placed();
        for (std::size_t i = 0; i < placed.objects().size(); ++i)
            if (placed.rowOf(i) == row) {
                const LevelObject& o = placed.objects()[i];
                const ViewPoint at = form.state().mapView.controlOf(o.x, o.y, form.state().derived.levelSizeNumber, false);
                return {int(at.x), int(at.y)};
            }
        std::fprintf(stderr, "no object of row %zu among %zu\n", row, placed.objects().size());
        std::abort();
    }
};

Level& level() {
    static auto* made = new Level;
    return *made;
}

// One start point placed, then Undo and Redo in turn: each iteration is one of them.
void undoOrRedo(benchmark::State& state) {
    Level& l = level();
    l.form.state().playerParameters.selectPlayer(0);
    l.form.mapToolBar->ToolButtonPlayerStart->setChecked(true);
    l.point({200, 200});
    QTest::mouseClick(l.osa(), Qt::LeftButton, {}, {200, 200});
    l.form.mapToolBar->ToolButtonPlayerStart->setChecked(false);
    bool undo = true;
    for (auto _ : state) {
        (undo ? l.form.undoButtons->ButtonUndo : l.form.undoButtons->ButtonRedo)->click();
        undo = !undo;
    }
    if (!undo)
        l.form.undoButtons->ButtonRedo->click();
    l.form.undoButtons->ButtonUndo->click();
}
BENCHMARK(undoOrRedo)->Unit(benchmark::kMillisecond);

// One pointer move of a drag with "Select", and the frame it shows.
void dragStep(benchmark::State& state) {
    Level& l = level();
    l.form.findChild<QCheckBox*>("CheckBoxSelect")->setChecked(true);
    const QPoint from = l.shown(kRows / 2);
    l.point(from);
    QTest::mousePress(l.osa(), Qt::LeftButton, {}, from);
    int step = 0;
    for (auto _ : state) {
        QTest::mouseMove(l.osa(), from + QPoint(10 + step % 20, 10));
        l.frame();
        ++step;
    }
    // Let go where it was taken: nothing moves.
    QTest::mouseMove(l.osa(), from);
    QTest::mouseRelease(l.osa(), Qt::LeftButton, {}, from);
    l.form.findChild<QCheckBox*>("CheckBoxSelect")->setChecked(false);
}
BENCHMARK(dragStep)->Unit(benchmark::kMillisecond);

// One Delete of a row picked on the map; the undo that puts it back is not counted.
void deleteRow(benchmark::State& state) {
    Level& l = level();
    auto* select = l.form.findChild<QCheckBox*>("CheckBoxSelect");
    auto* height = l.form.mapPanel->TrackBarZ;
    for (auto _ : state) {
        state.PauseTiming();
        select->setChecked(true);
        const QPoint at = l.shown(kRows / 3);
        l.point(at);
        QTest::mouseClick(l.osa(), Qt::LeftButton, {}, at);
        state.ResumeTiming();
        QTest::keyClick(height, Qt::Key_Delete);
        state.PauseTiming();
        l.form.undoButtons->ButtonUndo->click();
        select->setChecked(false);
        state.ResumeTiming();
    }
}
BENCHMARK(deleteRow)->Unit(benchmark::kMillisecond);

// One click placing an object; the undo that takes it back is not counted.
void placement(benchmark::State& state) {
    Level& l = level();
    l.form.mapToolBar->ToolButtonObject->setChecked(true);
    l.point({250, 350});
    for (auto _ : state) {
        QTest::mouseClick(l.osa(), Qt::LeftButton, {}, {250, 350});
        state.PauseTiming();
        l.form.undoButtons->ButtonUndo->click();
        state.ResumeTiming();
    }
    l.form.mapToolBar->ToolButtonObject->setChecked(false);
}
BENCHMARK(placement)->Unit(benchmark::kMillisecond);

// One wheel notch in or out over the map, and the frame it shows.
void zoomNotch(benchmark::State& state) {
    Level& l = level();
    int notches = 0;
    for (auto _ : state) {
        const int step = notches < 6 ? 1 : -1;
        QWheelEvent wheel(QPointF(300, 300), QPointF(l.osa()->mapToGlobal(QPoint(300, 300))), {},
                          QPoint(0, 120 * step), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(l.osa(), &wheel);
        l.frame();
        notches = (notches + 1) % 12;
    }
    l.form.state().mapView.reset();
}
BENCHMARK(zoomNotch)->Unit(benchmark::kMillisecond);

// Generate Level after one row changed in the grid.
void generateAfterOneRow(benchmark::State& state) {
    Level& l = level();
    auto* model = l.form.findChild<QTableView*>("Objects")->model();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        model->setData(model->index(kRows / 2, 1),
                       QString("addPebble(\"rock\",{%1,0,100},0,0,0)").arg(1000 + n++ % 100));
        state.ResumeTiming();
        l.generate();
    }
}
BENCHMARK(generateAfterOneRow)->Unit(benchmark::kMillisecond);

} // namespace
