// What a frame of the play scene costs with the real SDL renderer, in a
// window that is never shown: the renderer the game picks (SDL_RENDER_DRIVER
// picks another: `SDL_RENDER_DRIVER=software` or `=opengl`), presenting and
// pacing as a shown window does. Times are the process's CPU time per frame,
// all threads counted (an OpenGL drawn in software works on threads of its
// own); without a display the backend draws off-screen and the label says so.
//
//   build/release/tussle_bench --benchmark_filter=Window
//
// Each frame is 1/60 s of game time, so every run plays the same turns.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>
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

constexpr int kLevel = 10;
constexpr int kFrameCap = 60 * 30;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The SDL backend in a hidden window, on fixed 1/60 s frames, never waiting
// for input (a still frame costs what it costs, without the sleep after it).
// `wholeFrames` asks for every frame to be drawn whole.
class HiddenWindow final : public platform::Backend {
public:
    explicit HiddenWindow(bool wholeFrames) : sdl_(platform::makeSdlBackend()), whole_(wholeFrames) {}
    bool open(const platform::BackendOptions& options) override {
        platform::BackendOptions o = options;
        o.windowHidden = true;
        return sdl_->open(o);
    }
    void close() override { sdl_->close(); }
    void pollInput(platform::RawInput& out) override { sdl_->pollInput(out); }
    double frameDelta() override {
        sdl_->frameDelta();  // the backend's own frame clock and pacing
        return 1.0 / 60.0;
    }
    void present(const platform::DrawList& list) override {
        if (!whole_) {
            sdl_->present(list);
            return;
        }
        // A clear colour a shade off from the last one's makes the backend draw everything.
        copy_ = list;
        flip_ = !flip_;
        copy_.clearColor.r = flip_ ? 0.f : 1.f / 255.f;
        sdl_->present(copy_);
    }
    bool wantsRedraw() const override { return whole_ || sdl_->wantsRedraw(); }
    void waitForInput(double) override {}
    bool savePng(const platform::DrawList& list, const std::filesystem::path& file) override {
        return sdl_->savePng(list, file);
    }
    int screenWidth() const override { return sdl_->screenWidth(); }
    int screenHeight() const override { return sdl_->screenHeight(); }
    void attachMixer(platform::Mixer* mixer) override { sdl_->attachMixer(mixer); }
    bool isHeadless() const override { return false; }
    std::string systemLanguage() const override { return "EN"; }

private:
    std::unique_ptr<platform::Backend> sdl_;
    bool whole_;
    bool flip_ = false;
    platform::DrawList copy_;
};

// One window run of the game on kLevel, brought to its first tap.
class WindowRun {
public:
    explicit WindowRun(bool wholeFrames = false) {
        platform::setLogToStderr(false);
        dir_ = std::filesystem::temp_directory_path() / ("tussle-window-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        platform::AppOptions o;
        o.headless = false;
        o.level = kLevel;
        o.seed = 4242;
        o.dataDir = dir_.string();
        platform::AppHooks hooks;
        hooks.registerComponents = tussle::registerGameComponents;
        hooks.beforeFirstScene = tussle::beforeFirstScene;
        hooks.makeBackend = [wholeFrames] { return std::make_unique<HiddenWindow>(wholeFrames); };
        platform::LogCapture log;
        app_ = std::make_unique<platform::Application>(o, hooks);
        std::string error;
        ok_ = app_->init(error);
        for (const std::string& line : log.lines())
            if (line.find("video: ") != std::string::npos) renderer_ += (renderer_.empty() ? "" : "; ") + line;
        ok_ = ok_ && settle() > 0;
    }
    ~WindowRun() {
        app_.reset();
        platform::prefs().shutdown();
        platform::setDataFolder(platform::DataFolder::defaultRoot());
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return ok_; }
    const std::string& renderer() const { return renderer_; }
    // One frame; the process's CPU seconds it took.
    double frame() {
        const double t0 = processSeconds();
        app_->frame();
        return processSeconds() - t0;
    }
    int settle() {
        return bench::settleBoard([this] { frame(); }, kFrameCap);
    }
    bool tapLargestGroup() {
        return bench::tapLargestGroup(*app_, [this] { frame(); });
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<platform::Application> app_;
    std::string renderer_;
    bool ok_ = false;
};

bool falling() {
    const itemGrid* g = itemGrid::instance;
    return g != nullptr && g->droppingItems > 0;
}

// A frame while the refill falls into the board; the taps and the rest of
// each turn run off the clock.
void BM_WindowFrameWhilePiecesFall(benchmark::State& state) {
    auto run = std::make_unique<WindowRun>();
    if (!run->ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    state.SetLabel(run->renderer());
    for (auto _ : state) {
        while (!falling()) {
            if (run->settle() == 0 || !run->tapLargestGroup()) {
                run.reset();
                run = std::make_unique<WindowRun>();
                if (!run->ok()) {
                    state.SkipWithError("the level did not restart");
                    return;
                }
                continue;
            }
            for (int f = 0; f < kFrameCap && !falling(); ++f) run->frame();
        }
        state.SetIterationTime(run->frame());
    }
}
BENCHMARK(BM_WindowFrameWhilePiecesFall)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A frame of a board waiting for a tap: most show nothing new and are not
// drawn; the hint's shake now and then is.
void BM_WindowFrameWaitingForATap(benchmark::State& state) {
    WindowRun run;
    if (!run.ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    state.SetLabel(run.renderer());
    for (auto _ : state) state.SetIterationTime(run.frame());
}
BENCHMARK(BM_WindowFrameWaitingForATap)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same board drawn whole every frame: what a frame that changes
// everywhere costs to draw.
void BM_WindowFrameDrawnWhole(benchmark::State& state) {
    WindowRun run(true);
    if (!run.ok()) {
        state.SkipWithError("the level did not reach its first tap");
        return;
    }
    state.SetLabel(run.renderer());
    for (auto _ : state) state.SetIterationTime(run.frame());
}
BENCHMARK(BM_WindowFrameDrawnWhole)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
