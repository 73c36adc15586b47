// Star rings: one star step alone, a 100,000-star "generate outer ring"
// through the real window (offscreen), and beside it the bare cost of
// generating as many random statement lines with no window. The ring should
// stay within about twice the bare lines.
#include "canvas/StarField.h"
#include "document/Log.h"
#include "generators/LocalTemplate.h"
#include "generators/ObjectIdCounter.h"
#include "session/MapSession.h"
#include "toolkit/LineMemo.h"
#include "window/LeftPages.h"
#include "window/StarfieldTab.h"
#include "window/TForm1.h"

#include "platform/Random.h"
#include "platform/Reporter.h"

#include <QApplication>
#include <QTabWidget>
#include <QLineEdit>
#include <QListView>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

using namespace mapwright;
using namespace toolkit;

constexpr std::int64_t kRingStars = 100000;

void starStep(benchmark::State& state) {
    StarSigns signs;
    platform::Random random;
    MarkStyle style;
    MapPosition position;
    MapCanvas canvas(position);
    canvas.picture = MapRaster(600, 600);
    LocalTemplate localTemplate;
    ObjectIdCounter counter;
    Log log;
    StarField field(signs, random, style, canvas, localTemplate, counter, log, StarOptions{});
    field.begin();
    for (auto _ : state)
        benchmark::DoNotOptimize(field.step(StarBand::Outer, "star_sol"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(starStep);

// The floor a ring is measured against: as many lines of the same shape, made
// from random draws into one text, with no window and no marks.
void bareRandomLines(benchmark::State& state) {
    platform::Random random;
    for (auto _ : state) {
        std::string text;
        for (std::int64_t i = 0; i < kRingStars; ++i) {
            text += "asteroidAdd(" + std::to_string(10 * random.draw(50000)) + "," +
                    std::to_string(10 * random.draw(50000)) + "," + std::to_string(10 * random.draw(50000)) +
                    ",\"Box\",star_solStar, 0, 0, 0, 0, 0)";
            text += '\n';
        }
        benchmark::DoNotOptimize(text);
    }
    state.SetItemsProcessed(state.iterations() * kRingStars);
}
BENCHMARK(bareRandomLines)->Unit(benchmark::kMillisecond);

class QuietReporter : public platform::Reporter {
public:
    void showError(const std::string&) override {}
};

void ringThroughWindow(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "bench_starfield";
    std::filesystem::create_directories(folder / "scripts");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        QuietReporter reporter;
        TForm1 form(&reporter);
        StarfieldTab* tab = form.leftPages->starfieldTab;
        // The star field page is open, as it is when the map maker works with it.
        form.leftPages->PageControlObjects->setCurrentWidget(tab);
        form.show();
        form.state().stars.show({"star_sol"});
        tab->ListBoxStars->setCurrentIndex(tab->ListBoxStars->model()->index(0, 0));
        tab->EditGen->setText(QString::number(kRingStars));
        for (auto _ : state) {
            tab->Button12Click();
            tab->MemoStar->repaint(); // the ring is shown
            state.PauseTiming();
            tab->MemoStar->clear();
            form.state().canvas.marks.clear(); // each ring starts from the same picture
            state.ResumeTiming();
        }
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
    state.SetItemsProcessed(state.iterations() * kRingStars);
}
BENCHMARK(ringThroughWindow)->Unit(benchmark::kMillisecond);

// The memo's own share: as many prepared lines appended as a ring appends
// them, with no stars drawn, shown once at the end.
void memoAppendOnly(benchmark::State& state) {
    const std::string line = "asteroidAdd(-313160,154720,-249750,\"Box\",star_solStar, 0, 0, 0, 0, 0)";
    LineMemo memo;
    memo.show();
    for (auto _ : state) {
        for (std::int64_t i = 0; i < kRingStars; ++i)
            memo.appendLine(line);
        memo.repaint();
        state.PauseTiming();
        memo.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRingStars);
}
BENCHMARK(memoAppendOnly)->Unit(benchmark::kMillisecond);

} // namespace
