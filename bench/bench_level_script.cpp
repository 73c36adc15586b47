// Generating the level script against copying the same bytes: generation
// should stay linear in the document and close to the cost of the copy.
#include "document/DerivedValues.h"
#include "document/LevelDocument.h"
#include "document/LevelScriptWriter.h"
#include "document/OptionStore.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace mapwright;

// A document of plausible rows: mostly local objects and resources, a few
// players, some rows of kinds the writer skips.
LevelDocument makeDocument(std::int64_t rows) {
    LevelDocument document;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(rows));
    for (std::int64_t i = 0; i < rows; ++i) {
        const std::string n = std::to_string(i);
        switch (i % 8) {
        case 0:
            lines.push_back("Player" + std::to_string(i % 6) +
                            "=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}");
            break;
        case 1:
            lines.push_back("ringADD=addDustCloud(\"dust" + n + "\", \"DustCloud_NoRes\", {" + n +
                            ",0,0}, {1,1,1,1}, 0, 500)");
            break;
        case 2:
            lines.push_back("asteroidADD=addAsteroid(\"Asteroid_4\", {" + n +
                            ",100,-200}, 100, 0, 0, 0, 0)\r\n");
            break;
        case 3:
            lines.push_back("Nebula=addNebula(\"neb" + n + "\", \"Nebula\", {0,0," + n +
                            "}, {0,0,0,0}, 0, 1000)");
            break;
        case 4:
            lines.push_back("other=kept but never written " + n);
            break;
        default:
            lines.push_back("local=addSquadron(\"local" + n + "\", \"Kus_Scout\", {" + n +
                            ",20,30}, -1, {0,0,0}, 0, 0)");
        }
    }
    document.appendLines(lines);
    return document;
}

// The bytes the script holds, gathered once, for the baseline.
std::vector<std::string> emittedPieces(const LevelDocument& document) {
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < document.size(); ++i)
        if (document.key(i) != "other")
            pieces.emplace_back(document.value(i));
    return pieces;
}

void BM_GenerateLevelScript(benchmark::State& state) {
    const LevelDocument document = makeDocument(state.range(0));
    const OptionStore options;
    DerivedValues derived;
    derived.deriveLevelSize(options);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string editor;
        LevelScriptWriter writer(options, derived, document);
        writer.generate(false, {}, editor);
        bytes = writer.script().size();
        benchmark::DoNotOptimize(writer.script().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

// Copies the same pieces, each with its line break, into one text.
void BM_CopySameBytes(benchmark::State& state) {
    const std::vector<std::string> pieces = emittedPieces(makeDocument(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text;
        for (const auto& piece : pieces) {
            text += piece;
            text += "\r\n";
        }
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

BENCHMARK(BM_GenerateLevelScript)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CopySameBytes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
