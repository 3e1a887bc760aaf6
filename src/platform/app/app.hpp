#pragma once
// Start-up and shutdown of a run: data folder, log, random streams,
// preferences, the engine, the first scene, the script and the screenshot.
// main() and the end-to-end tests go through the same Application.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/cli.hpp"
#include "platform/app/engine.hpp"
#include "platform/app/script.hpp"

namespace platform {

struct AppHooks {
    std::function<void()> registerComponents;  // the game's component types
    std::string startScene = "Start";
    // After the engine exists and before the first scene loads.
    std::function<void(Engine&, const AppOptions&)> beforeFirstScene;
    // The backend to run on (tests); unset: headless or the window, as the options say.
    std::function<std::unique_ptr<Backend>()> makeBackend;
};

class Application {
public:
    Application(AppOptions options, AppHooks hooks);
    ~Application();
    // False with a message when the run cannot start (bad data folder, bad script).
    bool init(std::string& error);
    // Runs until quit, the frame limit or the script's end; returns the exit code.
    int run();
    // One frame (tests drive runs frame by frame).
    void frame();
    Engine& engine() { return *engine_; }
    ScriptRunner* script() { return script_.get(); }
    const AppOptions& options() const { return options_; }

private:
    AppOptions options_;
    AppHooks hooks_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ScriptRunner> script_;
};

// The language the game should show: --lang when given, else the device's.
const std::string& deviceLanguage();
void setDeviceLanguage(std::string lang);

}  // namespace platform
