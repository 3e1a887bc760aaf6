#pragma once
// The engine: one World, the backend, input, tweens, the mixer and the
// frame loop. The frame order lives in Engine::runFrame (engine.cpp) and
// nowhere else.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/mixer.hpp"
#include "platform/backend/backend.hpp"
#include "platform/core/world.hpp"
#include "platform/render/draw_list.hpp"

namespace platform {

class Input;
class TweenSystem;
class ScriptRunner;

struct EngineOptions {
    bool headless = true;
    bool hiddenWindow = false;        // window backend drawing off-screen (screenshots without a display)
    int width = 540, height = 960;    // window size in pixels
    std::filesystem::path assetsDir;  // defaults to defaultAssetsDir() (installed, else the source tree)
    double headlessFrameSeconds = 1.0 / 60.0;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(EngineOptions options, std::unique_ptr<Backend> backend = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    World& world() { return *world_; }
    Input& input() { return *input_; }
    TweenSystem& tweens() { return *tweens_; }
    Mixer& mixer() { return mixer_; }
    Backend& backend() { return *backend_; }
    const EngineOptions& options() const { return options_; }

    // One frame in the fixed order documented in engine.cpp.
    void runFrame();
    // Frames until quit is requested or `maxFrames` (< 0: no limit) have run.
    int run(int maxFrames = -1);
    // Ends the run after this frame; a non-zero code becomes the exit code.
    void requestQuit(int exitCode = 0) {
        quit_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    bool quitRequested() const { return quit_; }
    int exitCode() const { return exitCode_; }

    int screenWidth() const;
    int screenHeight() const;
    // The last frame's draw list (what the backend was given). The headless
    // backend shows nothing, so there it is built only when asked for, from
    // the world as the last frame left it.
    const DrawList& lastDrawList();
    // Writes the last frame to a PNG. A headless run draws it with an
    // off-screen SDL backend, opened at the first picture and kept.
    bool saveScreenshot(const std::filesystem::path& file);
    // The language of the texts, for the drawing of Han-only texts (Backend::setTextLanguage).
    void setTextLanguage(const std::string& language);

    // Extra raw input for the next frame (scripts and tests).
    RawInput& injectedInput() { return injected_; }
    // Called once per frame just before input is sampled (the script runner
    // hooks in here and fills injectedInput()).
    std::function<void()> beforeInput;
    // Called once at the end of every frame (tests).
    std::function<void()> afterFrame;

    // Application pause/resume/quit as a device delivers them. A pause while
    // paused (or a resume while running) is not delivered twice; shutdown
    // pauses first, then quits.
    void pause(bool paused);
    bool paused() const { return paused_; }
    void shutdown();

private:
    void waitWhileIdle(std::optional<double> visibleIn);

    EngineOptions options_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Backend> pictureBackend_;  // draws the pictures of a headless run
    bool pictureBackendFailed_ = false;
    std::string textLanguage_;
    std::unique_ptr<World> world_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<TweenSystem> tweens_;
    Mixer mixer_;
    DrawList drawList_;      // the last frame's list (window: the one shown)
    DrawList nextDrawList_;  // window: this frame's, until it is shown
    bool shownOnce_ = false;
    bool drawListStale_ = false;
    RawInput injected_;
    double fixedAccumulator_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool shutDown_ = false;
    bool paused_ = false;
};

Engine& engine();

}  // namespace platform
