/*
 * Takes a run from its options to an exit code. init() builds everything in an order that later
 * parts depend on: data folder, log, random seed, preferences, component types, script, engine,
 * first scene. run() then drives Engine::runFrame until a quit, the frame limit or the script ends
 * it, saves the screenshot and shuts the engine down. The engine exists only once init() has got
 * past the script, so run(), frame() and engine() need an init() that returned true.
 */
#include "platform/app/app.hpp"

#include <filesystem>
#include <random>

#include "platform/core/registry.hpp"
#include "platform/outside/outside.hpp"
#include "platform/outside/remote_config.hpp"
#include "platform/outside/ui_presenters.hpp"
#include "platform/services/files.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/services/random.hpp"
#include "platform/ui/canvas.hpp"

namespace platform {

namespace {
std::string g_language = "EN";
}

const std::string& deviceLanguage() { return g_language; }
void setDeviceLanguage(std::string lang) { g_language = std::move(lang); }

Application::Application(AppOptions options, AppHooks hooks) : options_(std::move(options)), hooks_(std::move(hooks)) {}

// engine_ is null when init() stopped early. The explicit reset drops the engine before script_,
// which as the later member would otherwise be destroyed first while the engine's beforeInput hook
// still points at it.
Application::~Application() {
    if (engine_) engine_->shutdown();
    engine_.reset();
    shutdownOutsideServices();
}

bool Application::init(std::string& error) {
    if (!options_.dataDir.empty()) setDataFolder(options_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dataFolder().root(), ec);
    // The error of the creation itself is not looked at: what counts is whether a folder is there
    // now, whether new or old.
    if (!std::filesystem::is_directory(dataFolder().root(), ec)) {
        error = "cannot create the data folder " + dataFolder().root().string();
        return false;
    }
    setLogFile(dataFolder().root() / "tussle.log");
    logInfo(std::string(versionText()) + " starting; data folder " + dataFolder().root().string());

    // The optional is tested, not its value, so --seed 0 is a real seed.
    seedRandom(options_.seed ? *options_.seed : uint64_t(std::random_device{}()));
    prefs().open(dataFolder());  // (re)reads the preferences of this data folder

    if (!options_.remoteConfig.empty()) remoteConfig().setSource(options_.remoteConfig);

    registerEngineComponents();
    ScriptRunner::locate = [](GameObject* o) { return uiScreenCenter(o); };
    if (hooks_.registerComponents) hooks_.registerComponents();

    // After registration: the game adds script commands of its own.
    // A script that cannot be read stops the start like a bad flag (exit 2);
    // one that reads but is malformed is a failed script (exit 1, see run()).
    if (!options_.script.empty()) {
        script_ = std::make_unique<ScriptRunner>();
        const auto text = ScriptRunner::readFile(options_.script, error);
        if (!text) return false;
        std::string malformed;
        if (!script_->load(*text, malformed)) script_->fail(options_.script + ": " + malformed);
    }

    EngineOptions eo;
    eo.headless = options_.headless;
    eo.width = options_.width;
    eo.height = options_.height;
    engine_ = std::make_unique<Engine>(eo, hooks_.makeBackend ? hooks_.makeBackend() : nullptr);
    logInfo("assets from " + engine_->options().assetsDir.string());
    // The system language comes from the backend, so this has to wait for the engine; --lang wins
    // over it.
    setDeviceLanguage(options_.lang.empty() ? engine_->backend().systemLanguage() : options_.lang);
    engine_->setTextLanguage(deviceLanguage());
    // A window shows ads and purchases as cards of their own; headless runs complete them at once.
    if (!engine_->backend().isHeadless()) installWindowPresenters();
    if (script_) {
        ScriptRunner* s = script_.get();
        Engine* e = engine_.get();
        // A set beforeInput also keeps the engine from sleeping on still frames, so scripted
        // frames follow each other without a pause.
        engine_->beforeInput = [s, e] { s->step(*e); };
    }
    if (hooks_.beforeFirstScene) hooks_.beforeFirstScene(*engine_, options_);
    engine_->world().loadScene(hooks_.startScene);
    return true;
}

void Application::frame() { engine_->runFrame(); }

int Application::run() {
    int frames = 0;
    // A script that init() marked as failed ends the run before its first frame.
    while (!engine_->quitRequested() && !(script_ && script_->failed())) {
        if (options_.frames >= 0 && frames >= options_.frames) break;
        engine_->runFrame();
        ++frames;
        if (script_ && script_->failed()) break;
        // A script without a frame limit ends the run when it is done.
        if (script_ && script_->finished() && options_.frames < 0) break;
    }
    int code = engine_->exitCode();
    if (script_ && script_->failed()) {
        logError("script failed: " + script_->failure());
        code = 1;
    }
    // Taken before shutdown(), which pauses the world and tells it to quit.
    if (!options_.screenshot.empty()) {
        const bool ok = engine_->saveScreenshot(options_.screenshot);
        if (!ok) {
            logError("screenshot could not be written: " + options_.screenshot);
            // A non-zero exit code stays as it is; only 0 becomes 1.
            code = code ? code : 1;
        } else {
            logInfo("screenshot written: " + options_.screenshot);
        }
    }
    engine_->shutdown();
    return code;
}

}  // namespace platform
