// One placement on the map (a click or a brush tick) with the "asteroidADD"
// tool down and a mark painted, against documents of growing size: appending
// a row and painting a mark must not get slower as the document grows.
#include "canvas/MapPlacement.h"
#include "document/LevelDocument.h"
#include "document/Log.h"
#include "document/PlayerParameters.h"
#include "generators/DocumentSink.h"
#include "generators/ObjectIdCounter.h"

#include "platform/Random.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace mapwright;

void placeObject(benchmark::State& state) {
    LevelDocument document;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        document.append("asteroidADD", "asteroidAdd(" + std::to_string(i) + ",0,0,");
    Log log;
    ObjectIdCounter counter;
    LocalObjects local(counter);
    DocumentSink sink(document, log);
    PlayerParameters players;
    PlacementTools tools;
    tools.asteroidAdd = true;
    MapPosition position{25000, -30000, 0};
    MarkStyle style;
    MapCanvas canvas(position);
    canvas.picture = MapRaster(600, 600);
    platform::Random random;
    ResourceFeature features(random);
    MapPlacement placement(document, log, players, local, sink, tools, position, style, canvas, features);
    PlacementInputs inputs;
    inputs.pointer = {450, 120};
    for (auto _ : state)
        benchmark::DoNotOptimize(placement.run(inputs));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(placeObject)->Arg(0)->Arg(1000)->Arg(100000);

} // namespace

BENCHMARK_MAIN();
