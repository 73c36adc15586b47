// What the undo history costs in memory: 10,000 steps over a document of
// 100,000 rows, measured as the heap bytes the history keeps alive, against
// the heap bytes of the document itself. The budget is twice the document.
//
// Counters: document_bytes (the 100,000 rows), history_bytes (the history
// with its steps), history_per_document (their ratio; must stay below 2).
#include "canvas/EditRecorder.h"
#include "canvas/MapPlacement.h"
#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/PlayerParameters.h"
#include "generators/DocumentSink.h"
#include "generators/ObjectIdCounter.h"
#include "session/EditHistory.h"

#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <optional>
#include <string>

namespace {

// Heap bytes alive, as the allocator hands them out.
std::atomic<std::int64_t> liveBytes{0};

void* allocate(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p)
        throw std::bad_alloc();
    liveBytes += static_cast<std::int64_t>(malloc_usable_size(p));
    return p;
}

void release(void* p) noexcept {
    if (!p)
        return;
    liveBytes -= static_cast<std::int64_t>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace {

using namespace mapwright;

constexpr int kRows = 100000;
constexpr int kSteps = 10000;

// The map generator's shared state with a document of 100,000 placed rows.
struct Session {
    LevelDocument document;
    Log log;
    ObjectIdCounter counter;
    LocalObjects local{counter};
    DocumentSink sink{document, log};
    PlayerParameters players;
    PlacementTools tools;
    MapPosition position{25000, -30000, 1200};
    MarkStyle style;
    MapCanvas canvas{position};
    platform::Random random;
    ResourceFeature features{random};
    MapPlacement placement{document, log, players, local, sink, tools, position, style, canvas, features};
    PlacementInputs inputs;
    EditRecorder recorder{{document, counter, canvas}};
    std::optional<EditHistory> history{recorder.state()};

    Session() {
        canvas.setPicture(MapRaster(600, 600));
        inputs.pointer = {450, 120};
        tools.asteroidAdd = true;
        tools.ringAdd = true;
    }
    void push() {
        if (auto step = recorder.finish())
            history->push(std::move(step));
    }
};

std::int64_t fillDocument(LevelDocument& document) {
    const std::int64_t before = liveBytes;
    for (int i = 0; i < kRows; ++i)
        document.append("asteroidADD", "asteroidAdd(" + std::to_string(i * 7 % 100000 - 50000) + "," +
                                           std::to_string(i * 13 % 100000 - 50000) +
                                           ",0,\"Asteroid_3\",100,0,0,0,0)");
    return liveBytes - before;
}

// What the history holds once the steps are done: the history goes and the
// bytes it gave back are its cost.
template <class Steps> void measure(benchmark::State& state, Steps steps) {
    std::int64_t documentBytes = 0, historyBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Session session;
        documentBytes = fillDocument(session.document);
        state.ResumeTiming();
        steps(session);
        state.PauseTiming();
        const std::int64_t withHistory = liveBytes;
        session.history.reset();
        historyBytes = withHistory - liveBytes;
        state.ResumeTiming();
    }
    state.counters["document_bytes"] = static_cast<double>(documentBytes);
    state.counters["history_bytes"] = static_cast<double>(historyBytes);
    state.counters["history_per_document"] =
        static_cast<double>(historyBytes) / static_cast<double>(documentBytes);
}

// 10,000 clicks, each appending a "ringADD" and an "asteroidADD" row and painting a mark, each one step.
void placeTenThousand(Session& s) {
    for (int i = 0; i < kSteps; ++i) {
        s.recorder.begin("placement");
        s.position.x = i % 50000;
        s.inputs.pointer = {i % 600, i / 600 * 30 % 600};
        s.placement.run(s.inputs);
        s.push();
    }
}

// 10,000 clicks, each appending a "ringADD" and an "asteroidADD" row and painting a mark.
void tenThousandPlacements(benchmark::State& state) {
    measure(state, [](Session& s) {
        placeTenThousand(s);
    });
}
BENCHMARK(tenThousandPlacements)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same placements, all taken back: the rows now live in the steps.
void tenThousandPlacementsUndone(benchmark::State& state) {
    measure(state, [](Session& s) {
        placeTenThousand(s);
        while (s.history->canUndo())
            s.history->undo();
    });
}
BENCHMARK(tenThousandPlacementsUndone)->Unit(benchmark::kMillisecond)->Iterations(3);

// 10,000 edits of rows in the grid: each step keeps the row's old text.
void tenThousandRowEdits(benchmark::State& state) {
    measure(state, [](Session& s) {
        for (int i = 0; i < kSteps; ++i) {
            s.recorder.begin("edit row");
            const auto row = static_cast<std::size_t>(i) * 9 % kRows;
            s.document.setValue(row, "asteroidAdd(1,2,3,\"Asteroid_5\",100,0,0,0,0)");
            s.push();
        }
    });
}
BENCHMARK(tenThousandRowEdits)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
