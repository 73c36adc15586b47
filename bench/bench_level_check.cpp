// Checking a level against generating it: the check runs at each generation,
// so while the map maker works it should cost no more than generating again,
// and grow linearly.
#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"
#include "levelfile/LevelCheck.h"
#include "levelfile/LevelReader.h"
#include "levelfile/LuaCompile.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace mapwright;

// A large map as the tools build it: two players, a hundred local objects
// with their companions, and resources, templates and nebulae for the rest,
// plus some rows of keys the writer skips, and at the end one rock outside
// the playing area, whose warning names a line near the script's end. It
// parses whole, so the parser reads every row.
LevelDocument makeDocument(std::int64_t rows) {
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
        switch (i % 6) {
        case 0:
            lines.push_back("asteroidADD=asteroidAdd(" + n + ",-2500,0,\"Box\",hgn_scout" + id +
                            ", 0, 0, 0, 0, 0)");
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
        case 4:
            lines.push_back("Nebula=addNebula(\"neb" + id + "\",\"Nebula\",{0,0," + n +
                            "},{0,0,0,0},0,1000)");
            break;
        default:
            lines.push_back("other=kept but never written " + id);
        }
    }
    lines.back() = "ringADD=addPebble(\"rock1\",{1200,3000,-900000},0,0,0)";
    LevelDocument document;
    document.appendLines(lines);
    return document;
}

struct Level {
    LevelDocument document;
    OptionStore options;
    DerivedValues derived;
    LevelScriptWriter writer{options, derived, document};
    std::string editor;

    explicit Level(std::int64_t rows) : document(makeDocument(rows)) {
        derived.deriveLevelSize(options);
        generate();
    }
    void generate() { writer.generate(false, {}, editor); }
    std::vector<Problem> check(LevelCheck& checker) const {
        return checker.check(document, options, derived, writer);
    }
};

// As Generate Level does it: a new writer each time.
void BM_GenerateLevel(benchmark::State& state) {
    const Level level(state.range(0));
    for (auto _ : state) {
        std::string editor;
        LevelScriptWriter writer(level.options, level.derived, level.document);
        writer.generate(false, {}, editor);
        benchmark::DoNotOptimize(writer.script().data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// The first check of a document: every row is read.
void BM_CheckLevel(benchmark::State& state) {
    const Level level(state.range(0));
    std::size_t problems = 0;
    for (auto _ : state) {
        LevelCheck check;
        const auto found = level.check(check);
        problems = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["problems"] = static_cast<double>(problems);
}

// The check as Generate Level runs it while the map maker works: the same
// checker after one row changed in the middle of the document.
void BM_CheckLevelAgain(benchmark::State& state) {
    Level level(state.range(0));
    LevelCheck check;
    level.check(check);
    const std::size_t row = level.document.size() / 2;
    const std::array<std::string, 2> values{"addPebble(\"rock1\",{1200,-300,-800},0,0,0)",
                                            "addPebble(\"rock1\",{1200,-400,-800},0,0,0)"};
    level.document.setKey(row, "ringADD");
    std::size_t problems = 0;
    std::size_t turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        level.document.setValue(row, values[++turn % 2]);
        level.generate();
        state.ResumeTiming();
        const auto found = level.check(check);
        problems = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["problems"] = static_cast<double>(problems);
}

// Every row read and the whole script parsed, as before rows were remembered.
void BM_CheckLevelAnew(benchmark::State& state) {
    const Level level(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            LevelCheck::checkAnew(level.document, level.options, level.derived, level.writer));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// The floor of the check: the Lua parser alone over the same script.
void BM_LuaParserAlone(benchmark::State& state) {
    const Level level(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(compileLua(level.writer.script()));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// Opening the generated level again: the sandboxed run, the mapping back and
// the rows; it should grow linearly like the check.
void BM_OpenLevel(benchmark::State& state) {
    const Level level(state.range(0));
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto opened = LevelReader::read("Bench.level", level.writer.script(), std::nullopt);
        rows = opened.rows.size();
        benchmark::DoNotOptimize(opened.rows.data());
    }
    state.counters["rows"] = static_cast<double>(state.range(0));
    state.counters["rows read"] = static_cast<double>(rows);
}

// `mapwright --check` on two hostile shapes that should cost time in step
// with their size: many names given to an option and many lines setting
// other names, and calls left open inside one another.
void BM_CheckTextManyNames(benchmark::State& state) {
    std::string text = "fogSetActive({a";
    for (std::int64_t i = 1; i < state.range(0); ++i)
        text += ",a";
    text += "})\n";
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += "b=1\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelCheck::checkText(text));
    state.counters["names"] = static_cast<double>(state.range(0));
}

void BM_CheckTextCallsLeftOpen(benchmark::State& state) {
    std::string text;
    for (std::int64_t i = 0; i < state.range(0); ++i)
        text += "fogSetActive(x.y,";
    text += "\n";
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelCheck::checkText(text));
    state.counters["calls"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_GenerateLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLevelAgain)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckLevelAnew)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LuaParserAlone)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTextManyNames)->Arg(15000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckTextCallsLeftOpen)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
