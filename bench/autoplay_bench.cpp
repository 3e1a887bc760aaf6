// A whole shipped level played from its first tap to its end, headless, as
// the play script's `autoplay` plays it: the largest group each time, the
// friend and the bad friend attacking, the balancer re-weighing the spawns.
// Reports the frames the level took and the CPU time per frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_script.hpp"
#include "platform/app/app.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game.hpp"

namespace {

constexpr int kLevel = 6;
// Comes to 36,000 frames. A level still undecided by then stops here, and its frames and CPU time
// still go into the totals.
constexpr int kFrameCap = 60 * 60 * 10;

// Counts CPU time of all the process's threads and leaves out time spent asleep; only the
// difference between two readings means anything.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_WholeLevelByAutoplay(benchmark::State& state) {
    platform::setLogToStderr(false);
    // The process id keeps two benchmark processes running at once out of each other's folder.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tussle-bench-level-" + std::to_string(::getpid()));
    int64_t frames = 0;
    double cpu = 0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each level starts from an empty folder, so no progress saved by the one before carries
        // over.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        { std::ofstream(dir / "play.script") << "wait-quiet 30\nautoplay 400\n"; }
        platform::AppOptions o;
        o.headless = true;
        o.level = kLevel;
        // Gives 4242, 4243 and 4244 over the three iterations: the levels differ within a run, but
        // the next run gets the same seeds.
        o.seed = 4242 + levels;
        o.dataDir = (dir / "data").string();
        o.script = (dir / "play.script").string();
        platform::AppHooks hooks;
        hooks.registerComponents = tussle::registerGameComponents;
        hooks.beforeFirstScene = tussle::beforeFirstScene;
        auto app = std::make_unique<platform::Application>(o, hooks);
        std::string error;
        if (!app->init(error)) {
            state.SkipWithError("the game did not start");
            return;
        }
        state.ResumeTiming();
        // Read after start-up, so `cpu` covers only the frame loop.
        const double c0 = cpuSeconds();
        int f = 0;
        for (; f < kFrameCap; ++f) {
            app->frame();
            const tussle::itemGrid* g = tussle::itemGrid::instance;
            if (g != nullptr && g->ResultSaved()) break;
        }
        cpu += cpuSeconds() - c0;
        frames += f;
        ++levels;
        state.PauseTiming();
        // The order matters: the application goes first, then the prefs close and the data folder
        // points elsewhere, and only then is the directory deleted.
        app.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames) / std::max(1, levels));
    // For example, 1.8 s over 9,000 frames gives 200.
    state.counters["cpu_us_per_frame"] = benchmark::Counter(frames > 0 ? cpu / static_cast<double>(frames) * 1e6 : 0);
}
// A fixed count, so the library does not choose one from the timings.
BENCHMARK(BM_WholeLevelByAutoplay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
