#pragma once

// A headless engine over the shipped assets, made once per process, for the
// targets that build objects: scenes, templates, animator controllers.

#include <memory>

#include "fuzz/target.hpp"
#include "platform/app/engine.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/main_thread.hpp"

namespace fuzz {

// `registerTypes` runs once, before the engine is made.
inline platform::Engine& engine(void (*registerTypes)()) {
    // Never freed: the process ends with it, and nothing runs after the last input.
    static platform::Engine* instance = [registerTypes] {
        setUp();
        platform::registerEngineComponents();
        if (registerTypes != nullptr) registerTypes();
        platform::EngineOptions o;
        o.headless = true;
        o.assetsDir = TUSSLE_ASSETS_DIR;
        return new platform::Engine(o);
    }();
    return *instance;
}

// Every object an input made goes, with what it left queued; the loaded
// templates stay cached for the next input.
inline void clearObjects(platform::World& w) {
    for (platform::GameObject* root : w.roots()) w.destroy(root);
    w.runDeferredDestruction();
    platform::MainThread::clear();
}

}  // namespace fuzz
