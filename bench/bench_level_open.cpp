// Opening a level: the sandboxed run, the mapping back to rows and options,
// and the kept code. Opening must grow linearly with the level, for levels
// this program wrote and for hand-written ones whose statements span lines.
#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"
#include "levelfile/LevelReader.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace mapwright;

// A level as Generate Level writes it: two players, a hundred local objects,
// then rings, dust, pebbles, templates and nebulae.
std::string generatedLevel(std::int64_t rows) {
    std::vector<std::string> lines{
        "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}",
        "Player0point=addPoint(\"StartPos0\",{-20000,0,0},{0,0,0})",
        "Player1=player[1]={id=1,name=\"Vaygr\",resources=1500,raceID=2,startPos=1,}",
        "Player1point=addPoint(\"StartPos1\",{20000,0,0},{0,0,0})",
    };
    lines.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t i = 0; static_cast<std::int64_t>(lines.size()) < rows; ++i) {
        const std::string n = std::to_string(i % 40000 - 20000);
        const std::string id = std::to_string(i);
        if (i < 200 && i % 2 == 0) {
            lines.push_back("local=local hgn_scout" + id + "={hgn_scout" + id +
                            "={class=\"Squadron\",name=\"hgn_scout" + id +
                            "\",type=\"hgn_scout\",rotation={0,90,0,},player=-1,number=1,},}");
            continue;
        }
        switch (i % 5) {
        case 0:
            lines.push_back("ringADD=ringAdd(" + n + ",200,300,5000,10,\"rock\",0)\r\n");
            break;
        case 1:
            lines.push_back("ringADD=addDustCloud(\"polySurface1\",\"DustCloud_NoRes\",{" + n +
                            ",0,-800},{1,1,1,1},120,10000)");
            break;
        case 2:
            lines.push_back("ringADD=addPebble(\"rock1\",{1200," + n + ",-800},0,0,0)");
            break;
        case 3:
            lines.push_back("asteroidADD=asteroidAdd(" + n +
                            ",100,300,\"Box\", asteroid_3_grey_nosalvage, 0, 0, 0, 0, 0)\r\n");
            break;
        default:
            lines.push_back("Nebula=addNebula(\"Neb" + id + "\",\"M05_Nebula\",{" + n + ",0,0},{1,1,1,1},0,8000)");
            break;
        }
    }
    OptionStore options;
    DerivedValues derived;
    derived.deriveLevelSize(options);
    LevelDocument document;
    document.appendLines(lines);
    LevelScriptWriter writer(options, derived, document);
    std::string editor;
    writer.generate(false, {}, editor);
    return writer.script();
}

// A level written by hand in the game's style: a player table, statements
// over several lines with comments, code in both chunks.
std::string handWrittenLevel(std::int64_t rows) {
    std::string text = "levelDesc = \"Bench\"\r\nmaxPlayers = 2\r\nplayer = {};\r\n"
                       "player[0] = {\r\n  id = 0,\r\n  startPos = 1,\r\n}\r\n"
                       "player[1] = {id = 1, startPos = 1}\r\n\r\nfunction DetermChunk()\r\n"
                       "  addPoint(\"StartPos0\", {-20000, 0, 0}, {0, 0, 0})\r\n"
                       "  addPoint(\"StartPos1\", {20000, 0, 0}, {0, 0, 0})\r\n";
    for (std::int64_t i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i % 40000 - 20000);
        if (i % 2 == 0)
            text += "  addAsteroid(\"Asteroid_3\",\r\n    {" + n + ", 0, 500}, -- a rock\r\n    100, 0, 0, 0, 0)\r\n";
        else
            text += "  addPebble(\"Pebble_0\", {" + n + ", 100, 0}, 0, 0, 0)\r\n";
    }
    text += "end -- DetermChunk\r\n\r\nfunction NonDetermChunk()\r\n  fogSetActive(0)\r\n"
            "  loadBackground(\"m03\")\r\nend\r\n";
    return text;
}

void open(benchmark::State& state, const std::string& text) {
    // The limits every level runs with (768 MB, 200 million instructions):
    // a million rows fit them.
    const SandboxLimits limits;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto opened = LevelReader::read("Bench.level", text, std::nullopt, limits);
        rows = opened.rows.size();
        benchmark::DoNotOptimize(opened.rows.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["rows read"] = static_cast<double>(rows);
    state.counters["MB"] = static_cast<double>(text.size()) / (1024 * 1024);
}

void BM_OpenGeneratedLevel(benchmark::State& state) {
    open(state, generatedLevel(state.range(0)));
}

void BM_OpenHandWrittenLevel(benchmark::State& state) {
    open(state, handWrittenLevel(state.range(0)));
}

BENCHMARK(BM_OpenGeneratedLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenHandWrittenLevel)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
