// Start-up of both programs against what the toolkit itself costs: the time
// from starting a process to the first painted frame of its main window
// (offscreen), beside a process that shows an empty window of the same size
// and one that shows it with a single caption, all started by one run of this
// benchmark. Both programs work in a fresh copy of the sample workspace, as
// `./dev run` starts them. Prints each window's ratio to the empty one at the
// end.
#include "modgate/shell/TForm1.h"
#include "platform/Reporter.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

class QuietReporter : public platform::Reporter {
public:
    void showError(const std::string&) override {}
};

// Counts the frames a window painted.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The copy of the sample workspace every start works in, made by the first
// call of the benchmark's own process.
fs::path workspace() {
    static const fs::path folder = [] {
        const fs::path copy = fs::temp_directory_path() / "bench_startup";
        if (!std::getenv("BENCH_STARTUP_CHILD")) {
            fs::remove_all(copy);
            fs::copy(SAMPLE_FOLDER, copy, fs::copy_options::recursive);
            ::setenv("BENCH_STARTUP_CHILD", "1", 1);
        }
        ::setenv("WINEPREFIX", (copy / "wineprefix").c_str(), 1);
        // Batches run without a terminal window.
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        return copy;
    }();
    return folder;
}

// Shows the window and lets the event loop run until its first frame is painted.
void showFirstFrame(QWidget& window) {
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    for (int i = 0; i < 1000 && counter.paints == 0; ++i)
        QApplication::processEvents();
    window.removeEventFilter(&counter);
    if (counter.paints == 0)
        std::cerr << "no frame painted\n";
}

// What a start took until its first frame: the clock's reading then, and the
// processor time the process had used.
struct FirstFrame {
    std::chrono::steady_clock::time_point shown;
    double processorSeconds = 0;
};

double processorSeconds(const rusage& usage) {
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The child reports its first frame on this descriptor.
constexpr int kReportDescriptor = 3;

// One start in a process of its own, as a player starts the program: the
// application, the window, its first frame, then the process ends.
int showOnly(const std::string& which, int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const fs::path where = workspace() / (which == "modgate" ? "modgate" : "mapwright");
    fs::current_path(where);
    QApplication app(argc, argv);
    QuietReporter reporter;
    std::unique_ptr<QWidget> window;
    if (which == "mapwright") {
        window = std::make_unique<mapwright::TForm1>(&reporter);
    } else if (which == "modgate") {
        app.setQuitOnLastWindowClosed(false);
        window = std::make_unique<TForm1>(modgate::systemBatchRunner(), &reporter);
    } else {
        window = std::make_unique<QWidget>();
        window->resize(1264, 832);
        // What any text costs: the font system and the first font, which the empty window never loads.
        if (which == "label")
            (new QLabel("Players", window.get()))->move(8, 8);
    }
    showFirstFrame(*window);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const FirstFrame frame{std::chrono::steady_clock::now(), processorSeconds(usage)};
    if (write(kReportDescriptor, &frame, sizeof frame) != sizeof frame)
        return 1;
    return 0;
}

// Starts this program again to show one window; the time from the start to its
// first frame, and the processor time it took until then. What the process
// does after that frame (closing the window, ending) is not counted.
void startUp(benchmark::State& state, const char* which) {
    workspace();
    double processor = 0;
    const std::string self = fs::read_symlink("/proc/self/exe");
    for (auto _ : state) {
        int report[2];
        if (pipe2(report, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe for the report");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, report[1], kReportDescriptor);
        const char* arguments[] = {self.c_str(), "--show-only", which, nullptr};
        const auto began = std::chrono::steady_clock::now();
        pid_t child = 0;
        const int spawned =
            posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char* const*>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(report[1]);
        FirstFrame frame{};
        const bool reported = spawned == 0 && read(report[0], &frame, sizeof frame) == sizeof frame;
        close(report[0]);
        int status = 0;
        if (spawned == 0)
            waitpid(child, &status, 0);
        if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(frame.shown - began).count());
        processor += frame.processorSeconds;
    }
    state.counters["processor ms"] = benchmark::Counter(processor * 1000, benchmark::Counter::kAvgIterations);
}

void emptyWindow(benchmark::State& state) {
    startUp(state, "empty");
}
void labelWindow(benchmark::State& state) {
    startUp(state, "label");
}
void mapwrightWindow(benchmark::State& state) {
    startUp(state, "mapwright");
}
void modgateWindow(benchmark::State& state) {
    startUp(state, "modgate");
}
BENCHMARK(emptyWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(labelWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(mapwrightWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
BENCHMARK(modgateWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

// The console's report, and the ratios of the medians (or the single runs).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                const std::string program = name.substr(0, name.find('/'));
                times_[program] = run.GetAdjustedRealTime();
                const auto counter = run.counters.find("processor ms");
                if (counter != run.counters.end())
                    processor_[program] = counter->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double empty = times_["emptyWindow"];
        if (empty <= 0)
            return;
        for (const char* program : {"labelWindow", "mapwrightWindow", "modgateWindow"})
            if (times_.contains(program))
                std::cout << program << ": " << times_[program] / empty << " x the empty window (processor time "
                          << processor_[program] / processor_["emptyWindow"] << " x)\n";
    }

private:
    std::map<std::string, double> times_;
    std::map<std::string, double> processor_;
};

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--show-only")
        return showOnly(argv[2], argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
