// The object layer with 100,000 objects: a full repaint of the map (picture
// and objects, offscreen) at several zooms must stay under one frame at 60 Hz
// (16.7 ms), and finding the object under the pointer must take microseconds.
#include "canvas/ObjectGrid.h"
#include "document/LevelScriptWriter.h"
#include "session/MapSession.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/ObjectLayer.h"
#include "window/TForm1.h"

#include "bench/WindowWorkspace.h"
#include "platform/Random.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace mapwright;

constexpr int kObjects = 100000;

struct Workspace : bench::WindowWorkspace {
    Workspace() : WindowWorkspace("bench-objects") {}
};
using bench::PrintingReporter;

// The window with a level of 100,000 objects of every row kind spread over
// the map, read through the sandbox as after Generate Level.
struct Level {
    Workspace workspace;
    PrintingReporter reporter;
    TForm1 form{&reporter};

    Level() {
        form.show();
        MapSession& shared = form.state();
        platform::Random random(7);
        const auto at = [&] { return std::to_string(random.draw(100000) - 50000); };
        std::vector<std::string> rows;
        for (int i = 0; i < kObjects; ++i) {
            const std::string x = at(), y = at(), z = at();
            switch (i % 5) {
            case 0: rows.push_back("ringADD=addPebble(\"rock\",{" + x + "," + z + "," + y + "},0,0,0)"); break;
            case 1: rows.push_back("ringADD=addAsteroid(\"Asteroid_3\",{" + x + "," + z + "," + y + "},100,100,100,100,100)"); break;
            case 2: rows.push_back("ringADD=addDustCloud(\"polySurface1\",\"dust\",{" + x + "," + z + "," + y + "},{1,1,1,1},45,2000)"); break;
            case 3: rows.push_back("ringADD=ringAdd(" + x + "," + y + "," + z + ",5000,10)"); break;
            default: rows.push_back("asteroidADD=asteroidAdd(" + x + "," + y + "," + z + ",\"Box\", rock, 0, 0, 0, 0, 0)"); break;
            }
        }
        shared.document.appendLines(rows);
        LevelScriptWriter writer(shared.options, shared.derived, shared.document);
        std::string editor;
        writer.generate(false, {}, editor);
        form.objectLayer->showGenerated(writer.script(), writer.origins());
        if (form.objectLayer->placed().objects().size() != kObjects)
            std::abort();
    }
};

Level& level() {
    static auto* made = new Level;
    return *made;
}

// state.range(0): the zoom.
void repaintMap(benchmark::State& state) {
    Level& shared = level();
    MapView& view = shared.form.state().mapView;
    view.reset();
    view.zoomAbout({300, 300}, double(state.range(0)));
    MapImage* osa = shared.form.mapPanel->Osa;
    QImage frame(osa->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        osa->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    view.reset();
    state.counters["objects"] = kObjects;
}
BENCHMARK(repaintMap)->Arg(1)->Arg(4)->Arg(32)->Unit(benchmark::kMillisecond);

// The object under the pointer, as a hover or a click of "Select" finds it.
void hitTestInWindow(benchmark::State& state) {
    Level& shared = level();
    platform::Random random(3);
    std::int64_t found = 0;
    for (auto _ : state) {
        const ViewPoint at{double(random.draw(600)), double(random.draw(600))};
        const auto object = shared.form.objectLayer->objectAt(at);
        found += object.has_value();
        benchmark::DoNotOptimize(object);
    }
    // Nearly every point of so full a map has an object within reach.
    state.counters["found"] = double(found) / double(state.iterations());
}
BENCHMARK(hitTestInWindow)->Unit(benchmark::kMicrosecond);

// The grid alone against a look at every object.
std::vector<ObjectGrid::Point> spread() {
    platform::Random random(5);
    std::vector<ObjectGrid::Point> points;
    for (int i = 0; i < kObjects; ++i)
        points.push_back({double(random.draw(100000) - 50000), double(random.draw(100000) - 50000)});
    return points;
}

void hitTestGrid(benchmark::State& state) {
    const auto points = spread();
    const ObjectGrid grid(points);
    platform::Random random(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.nearest(random.draw(100000) - 50000, random.draw(100000) - 50000, 1000));
}
BENCHMARK(hitTestGrid)->Unit(benchmark::kMicrosecond);

void hitTestScan(benchmark::State& state) {
    const auto points = spread();
    platform::Random random(3);
    for (auto _ : state) {
        const double x = random.draw(100000) - 50000, y = random.draw(100000) - 50000;
        std::size_t best = points.size();
        double bestDistance = 1000.0 * 1000.0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const double d = (points[i].x - x) * (points[i].x - x) + (points[i].y - y) * (points[i].y - y);
            if (d <= bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(hitTestScan)->Unit(benchmark::kMicrosecond);

} // namespace
