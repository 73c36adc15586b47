// Brush ticks in the real main window (document grid, log memo, tool bar and
// map picture included) against documents of growing size, driven by calling
// the tick handler. A 1 ms brush interval must never wait for our code: a tick
// costs well under 1 ms and does not grow with the document.
#include "session/MapSession.h"
#include "window/LeftPages.h"
#include "window/RingTab.h"
#include "window/TForm1.h"

#include "bench/WindowWorkspace.h"

#include <QApplication>
#include <QCursor>
#include <QRadioButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace mapwright;

// A program folder of its own with a dust cloud list, removed at the end.
struct Workspace : bench::WindowWorkspace {
    Workspace() : WindowWorkspace("bench-brush") {
        std::FILE* list = std::fopen((path() / "scripts" / "dustcloud.dat").c_str(), "wb");
        std::fputs("dust_grey\r\n", list);
        std::fclose(list);
    }
};
using bench::PrintingReporter;

// `repaint`: the window also repaints what the tick changed, as the event
// loop does between ticks.
void brushTicks(benchmark::State& state, bool repaint) {
    Workspace workspace;
    PrintingReporter reporter;
    TForm1 form(&reporter);
    form.show();
    MapSession& shared = form.state();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        shared.document.append("ringADD", "addPebble(\"rock\",{" + std::to_string(i) + ",0,0},0,0,0)");
    QApplication::processEvents();

    // A dust cloud stroke with the ringADD tool down: every tick draws an angle,
    // appends a row, steps the counter, writes the log and paints a mark.
    form.leftPages->ringTab->RadioButtonDustCloudMouseDown();
    shared.tools.ringAdd = true;
    QCursor::setPos(form.mapToGlobal(QPoint(700, 300)));
    for (auto _ : state) {
        form.TimerBrushTimer();
        if (repaint)
            QApplication::processEvents();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["placements/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}

void brushTick(benchmark::State& state) { brushTicks(state, false); }
void brushTickRepainted(benchmark::State& state) { brushTicks(state, true); }

BENCHMARK(brushTick)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(brushTickRepainted)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
