// Animator controller files: a controller that loads plays each of its
// states for a few frames on an object (its events sent as messages to the
// object's components), and every trigger of its transitions is pulled.

#include <string>

#include "fuzz/engine_target.hpp"
#include "fuzz/json_mutator.hpp"
#include "platform/anim/animator.hpp"
#include "platform/render/sprite.hpp"
#include "platform/services/json.hpp"

TUSSLE_FUZZ_JSON_MUTATOR(0)

TUSSLE_FUZZ_TARGET(animator) {
    platform::Engine& e = fuzz::engine(nullptr);
    platform::World& w = e.world();
    const auto doc = platform::parseJsonBounded(fuzz::text(data, size), size_t{4} << 20, 64);
    if (!doc) return 0;
    const auto controller = platform::AnimatorController::fromJson(*doc, "Fuzz/controller");
    if (!controller) return 0;

    platform::GameObject* o = w.createObject("Animated");
    o->addComponent<platform::SpriteRenderer>();
    auto* animator = o->addComponent<platform::Animator>();
    // Speed from the input's length: slow, normal and fast clips all run.
    animator->speed = static_cast<float>(size % 7) * 0.75f;
    animator->setController(controller);
    e.runFrame();
    for (const platform::AnimatorState& s : controller->states) {
        animator->play(s.name);
        for (int f = 0; f < 3; ++f) e.runFrame();
    }
    for (const platform::AnimatorTransition& t : controller->transitions) {
        animator->play(t.from);
        animator->setTrigger(t.trigger);
        fuzz::check(animator->currentState() == t.to || controller->transition(t.from, t.trigger) != &t,
                    "a trigger takes its transition");
        e.runFrame();
    }
    fuzz::clearObjects(w);
    return 0;
}
