// Template files (assets/resources/<path>.json), with every component type
// of the engine and the game: any text builds what it can of a template,
// and a copy made of it is a template too.

#include <string>

#include "fuzz/engine_target.hpp"
#include "fuzz/json_mutator.hpp"
#include "platform/core/scene_data.hpp"
#include "shell/game.hpp"

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(template) {
    platform::Engine& e = fuzz::engine(&tussle::registerGameComponents);
    platform::World& w = e.world();
    platform::GameObject* root = platform::buildTemplateFromText(w, std::string(fuzz::text(data, size)), "Fuzz/t");
    if (root != nullptr) {
        platform::GameObject* copy = w.copyAsTemplate(root, nullptr);
        fuzz::check(copy != nullptr, "a template can be copied");
        w.destroy(copy);
        w.destroy(root);
    }
    fuzz::clearObjects(w);
    return 0;
}
