/*
 * Starts the game: reads the command line, gives the platform application the game's hooks, and
 * returns its result as exit code.
 */
#include <iostream>

#include "platform/app/app.hpp"
#include "shell/game.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    platform::ParseResult parsed = platform::parseArgs(args);
    // A negative code means go on; 0 prints to standard output, higher codes to standard error.
    if (parsed.exitCode >= 0) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
        return parsed.exitCode;
    }
    platform::AppHooks hooks;
    hooks.registerComponents = tussle::registerGameComponents;
    hooks.beforeFirstScene = tussle::beforeFirstScene;
    platform::Application app(parsed.options, hooks);
    std::string error;
    if (!app.init(error)) {
        std::cerr << "tussle: " << error << "\n";
        return 2;
    }
    return app.run();
}
