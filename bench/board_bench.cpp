// What the play scene costs, headless, on a shipped level started the way
// `tussle --level N` starts it: one frame while pieces fall into a full
// board, one frame of a full board waiting for a tap (every piece's face
// reads its group size), and a whole turn from the tap to the quiet board.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "board/engine/item_grid.hpp"
#include "board/engine/item_grid_script.hpp"
#include "board/engine/node_matches.hpp"
#include "board/pieces/item.hpp"
#include "platform/app/app.hpp"
#include "platform/render/camera.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "shell/game.hpp"

#include "bench_play.hpp"

namespace {

using tussle::itemGrid;

constexpr int kLevel = 10;  // plain pieces and breakables: every tap is an ordinary turn
constexpr int kFrameCap = 60 * 30;

// One run of the game on kLevel, brought to its first tap.
class PlayRun {
public:
    PlayRun() {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("tussle-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        platform::AppOptions o;
        o.headless = true;
        o.level = kLevel;
        o.seed = 4242;
        o.dataDir = dir_.string();
        platform::AppHooks hooks;
        hooks.registerComponents = tussle::registerGameComponents;
        hooks.beforeFirstScene = tussle::beforeFirstScene;
        app_ = std::make_unique<platform::Application>(o, hooks);
        std::string error;
        ok_ = app_->init(error) && settle();
    }
    ~PlayRun() {
        app_.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    void frame() { app_->frame(); }

    int settle() {
        return bench::settleBoard([this] { frame(); }, kFrameCap);
    }
    bool tapLargestGroup() {
        return bench::tapLargestGroup(*app_, [this] { frame(); });
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Application> app_;
    bool ok_ = false;
};

bool falling() {
    const itemGrid* g = itemGrid::instance;
    return g != nullptr && g->droppingItems > 0;
}

// One frame of the play scene while the refill falls into the board. Only
// falling frames are timed; taps and the rest of each turn run off the clock.
void BM_PlayFrameWhilePiecesFall(benchmark::State& state) {
    auto run = std::make_unique<PlayRun>();
    if (!run->ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    for (auto _ : state) {
        while (!falling()) {
            if (run->settle() == 0 || !run->tapLargestGroup()) {
                // A decided (or stuck) level starts over.
                run.reset();
                run = std::make_unique<PlayRun>();
                if (!run->ok()) {
                    state.SkipWithError("the level did not restart");
                    return;
                }
                continue;
            }
            for (int f = 0; f < kFrameCap && !falling(); ++f) run->frame();
        }
        const auto t0 = std::chrono::steady_clock::now();
        run->frame();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_PlayFrameWhilePiecesFall)->UseManualTime()->Unit(benchmark::kMicrosecond);

// One frame of a full, quiet board waiting for a tap: the pieces look at
// their neighbours and their faces follow their group sizes.
void BM_PlayFrameWaitingForATap(benchmark::State& state) {
    PlayRun run;
    if (!run.ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    for (auto _ : state) run.frame();
}
BENCHMARK(BM_PlayFrameWaitingForATap)->Unit(benchmark::kMicrosecond);

// A whole turn: the tap, the blast, the refill and the settling until the
// board is quiet again. `frames` counts the frames a turn took.
void BM_TurnFromTapToQuietBoard(benchmark::State& state) {
    auto run = std::make_unique<PlayRun>();
    if (!run->ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    int64_t frames = 0;
    for (auto _ : state) {
        if (!run->tapLargestGroup()) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<PlayRun>();
            const bool ok = run->ok() && run->tapLargestGroup();
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("the level did not restart");
                return;
            }
        }
        const int n = run->settle();
        if (n == 0) {
            state.SkipWithError("a turn did not settle");
            return;
        }
        frames += n + 2;
    }
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_TurnFromTapToQuietBoard)->Unit(benchmark::kMillisecond);

}  // namespace
