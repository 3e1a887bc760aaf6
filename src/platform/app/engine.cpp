#include "platform/app/engine.hpp"

#include <algorithm>

#include "platform/anim/tween.hpp"
#include "platform/app/assets_dir.hpp"
#include "platform/input/input.hpp"
#include "platform/outside/outside.hpp"
#include "platform/render/render_system.hpp"
#include "platform/services/files.hpp"
#include "platform/services/forked_copy.hpp"
#include "platform/services/log.hpp"
#include "platform/services/main_thread.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/ui_system.hpp"

namespace platform {

namespace {
Engine* g_engine = nullptr;
// More fixed steps than this in one frame means the machine cannot keep up:
// drop the backlog instead of spiralling.
constexpr int kMaxFixedStepsPerFrame = 5;
// The longest a window whose picture stands still sleeps between frames
// when no routine, delayed call or tween is due sooner.
constexpr double kMaxIdleSeconds = 0.1;
}  // namespace

Engine* Engine::current() { return g_engine; }
Engine& engine() { return *g_engine; }

Engine::Engine(EngineOptions options, std::unique_ptr<Backend> backend)
    : options_(std::move(options)), backend_(std::move(backend)) {
    if (options_.assetsDir.empty()) options_.assetsDir = defaultAssetsDir();
    if (!backend_) {
        backend_ = options_.headless ? makeHeadlessBackend(options_.headlessFrameSeconds) : makeSdlBackend();
    }
    BackendOptions bo;
    bo.width = options_.width;
    bo.height = options_.height;
    bo.hidden = options_.hiddenWindow;
    bo.assetsDir = options_.assetsDir;
    if (!backend_->open(bo)) {
        logError("the window could not be opened; running headless");
        backend_ = makeHeadlessBackend(options_.headlessFrameSeconds);
        backend_->open(bo);
    }
    backend_->attachMixer(&mixer_);
    world_ = std::make_unique<World>();
    World::setCurrent(world_.get());
    world_->setAssetsDir(options_.assetsDir);
    world_->setFixedDeltaTime(options_.fixedDeltaTime);
    input_ = std::make_unique<Input>();
    tweens_ = std::make_unique<TweenSystem>();
    g_engine = this;
}

Engine::~Engine() {
    shutdown();
    backend_->attachMixer(nullptr);
    world_->clear();
    tweens_.reset();
    input_.reset();
    if (World::current() == world_.get()) World::setCurrent(nullptr);
    world_.reset();
    if (pictureBackend_) pictureBackend_->close();
    backend_->close();
    if (g_engine == this) g_engine = nullptr;
}

int Engine::screenWidth() const { return backend_->screenWidth(); }
int Engine::screenHeight() const { return backend_->screenHeight(); }

// The frame, in this order and nowhere else:
//  1. time advances; a scene load asked for last frame takes effect
//  2. start of components created before this frame (creation order)
//  3. input is sampled (backend + scripted input) and UI events dispatched
//  4. results of outside services posted to the main thread are delivered,
//     then the outside services advance (ad loads, due notifications)
//  5. fixed steps from the accumulator (headless: exactly one), each with
//     fixed updates and then the routines waiting for a fixed step
//  6. updates (creation order)
//  7. routines waiting for a frame, seconds, a condition or another routine;
//     then due delayed calls; then tweens with their callbacks
//  8. late updates
//  9. render (draw list -> backend, unless it equals the one shown last;
//     audio advances in headless runs)
// 10. routines waiting for the end of the frame (first in, first out)
// 11. deferred destruction, then the preferences' coalesced flush
// 12. window only, after a frame that showed nothing new: the loop sleeps
//     until the next device event or until a routine, delayed call or tween
//     is due (at most kMaxIdleSeconds), so a still window costs next to no CPU;
//     while only pictures turn too slowly to show each frame (the breathing
//     figures), also until one of them will have moved a step
void Engine::runFrame() {
    endCopyPastBudget();
    bool idleFrame = false;
    std::optional<double> visibleIn;  // only slow turns moved: when one next shows
    World& w = *world_;
    World::setCurrent(&w);
    double dt = backend_->frameDelta();
    w.beginFrame(dt);
    w.applyPendingSceneLoad();

    w.runStarts();

    if (beforeInput) beforeInput();
    RawInput raw;
    backend_->pollInput(raw);
    raw.pointer.insert(raw.pointer.end(), injected_.pointer.begin(), injected_.pointer.end());
    raw.backPressed = raw.backPressed || injected_.backPressed;
    raw.textInput.insert(raw.textInput.end(), injected_.textInput.begin(), injected_.textInput.end());
    raw.backspace = raw.backspace || injected_.backspace;
    raw.enter = raw.enter || injected_.enter;
    raw.paused = raw.paused || injected_.paused;
    raw.resumed = raw.resumed || injected_.resumed;
    injected_ = RawInput{};
    if (raw.quit) quit_ = true;
    // A minimised window is the desktop's going to the background.
    if (raw.paused) pause(true);
    if (raw.resumed) pause(false);
    input_->beginFrame(raw, screenWidth(), screenHeight());
    dispatchUiEvents(w, *input_);

    MainThread::drain();
    updateOutsideServices(float(dt));

    if (backend_->isHeadless()) {
        w.runFixedStep();
    } else {
        fixedAccumulator_ += dt;
        int steps = 0;
        while (fixedAccumulator_ >= w.fixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
            fixedAccumulator_ -= w.fixedDeltaTime();
            w.runFixedStep();
            ++steps;
        }
        if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;
    }

    w.runUpdates();
    w.runRoutines();
    w.runDelayedCalls();
    tweens_->step(float(dt));
    w.runLateUpdates();

    if (backend_->isHeadless()) {
        // Nothing is shown: building the list every frame would only cost time.
        drawListStale_ = true;
        mixer_.advance(dt);
    } else {
        nextDrawList_.clear();
        buildDrawList(w, nextDrawList_, screenWidth(), screenHeight());
        // A picture that stands still is not drawn again.
        idleFrame = shownOnce_ && nextDrawList_ == drawList_ && !backend_->wantsRedraw();
        if (!idleFrame) {
            std::swap(drawList_, nextDrawList_);
            backend_->present(drawList_);
            shownOnce_ = true;
            // Only slowly turning pictures moved (the breathing figures): the
            // frames until one will have moved a visible step can be slept
            // through. Their time is not lost: the next frame's delta is the
            // real time passed.
            visibleIn = backend_->secondsUntilVisible();
            idleFrame = visibleIn.has_value();
        }
    }

    w.runEndOfFrame();
    w.runDeferredDestruction();
    prefs().endFrame();
    if (afterFrame) afterFrame();
    if (idleFrame) waitWhileIdle(visibleIn);
}

void Engine::waitWhileIdle(std::optional<double> visibleIn) {
    // Input already waiting, a quit, or a driver that feeds every frame
    // (scripts, tests) keeps the plain frame pace.
    const bool busy = quit_ || beforeInput || input_->hasPendingPointerEvents() || !injected_.pointer.empty() ||
                      injected_.backPressed || !injected_.textInput.empty() || world_->sceneLoadPending();
    double seconds = 0;
    if (!busy) {
        // While the screen only waits for a slow turn to show, the frames an
        // animation asks for are not needed: its poses are what shows, and
        // its time runs on in the next frame's delta.
        const double due = std::min({world_->nextDueTime(!visibleIn) - world_->time(), tweens_->secondsUntilDue(),
                                     visibleIn.value_or(kMaxIdleSeconds)});
        // Game code polled from update() gets a frame at least this often.
        seconds = std::clamp(due, 0.0, kMaxIdleSeconds);
    }
    backend_->waitForInput(seconds);
}

int Engine::run(int maxFrames) {
    int n = 0;
    while (!quit_ && (maxFrames < 0 || n < maxFrames)) {
        runFrame();
        ++n;
    }
    return n;
}

const DrawList& Engine::lastDrawList() {
    if (drawListStale_) {
        drawListStale_ = false;
        World::setCurrent(world_.get());
        drawList_.clear();
        buildDrawList(*world_, drawList_, screenWidth(), screenHeight());
    }
    return drawList_;
}

bool Engine::saveScreenshot(const std::filesystem::path& file) {
    if (writesNothing()) return false;
    if (!backend_->isHeadless()) return backend_->savePng(lastDrawList(), file);
    if (!pictureBackend_ && !pictureBackendFailed_) {
        auto sdl = makeSdlBackend();
        BackendOptions bo;
        bo.hidden = true;
        bo.drawOnly = true;
        bo.width = screenWidth();
        bo.height = screenHeight();
        bo.assetsDir = options_.assetsDir;
        sdl->setTextLanguage(textLanguage_);
        if (sdl->open(bo)) {
            pictureBackend_ = std::move(sdl);
        } else {
            pictureBackendFailed_ = true;
            logError("screenshots: the off-screen renderer could not be opened");
        }
    }
    return pictureBackend_ && pictureBackend_->savePng(lastDrawList(), file);
}

void Engine::setTextLanguage(const std::string& language) {
    textLanguage_ = language;
    backend_->setTextLanguage(language);
    if (pictureBackend_) pictureBackend_->setTextLanguage(language);
}

void Engine::pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    World::setCurrent(world_.get());
    world_->applicationPause(paused);
}

void Engine::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    World::setCurrent(world_.get());
    // Leaving is going to the background first, as on a phone.
    pause(true);
    world_->applicationQuit();
    prefs().shutdown();
}

}  // namespace platform
