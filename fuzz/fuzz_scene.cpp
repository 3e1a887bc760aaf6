// Scene files (assets/scenes/<Name>.json): any text builds what it can of a
// scene, logging the rest, and the engine's components then run two frames
// on whatever was built.

#include <string>

#include "fuzz/engine_target.hpp"
#include "fuzz/json_mutator.hpp"
#include "platform/core/scene_data.hpp"

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(scene) {
    // The engine's own component types only: the game's components need the
    // game around them, and the scene data they read is the same field code.
    platform::Engine& e = fuzz::engine(nullptr);
    platform::World& w = e.world();
    if (platform::buildSceneFromText(w, std::string(fuzz::text(data, size)), "Fuzz")) {
        e.runFrame();
        e.runFrame();
    }
    fuzz::clearObjects(w);
    return 0;
}
