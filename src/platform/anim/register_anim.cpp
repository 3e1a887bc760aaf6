/*
 * Describes three animation components to the registry, so that their fields and methods can be
 * reached by name. The method adapters unpack the one Value they are given into the typed
 * arguments of the real call.
 */
#include "platform/anim/register_anim.hpp"

#include "platform/anim/animator.hpp"
#include "platform/anim/camera_shake.hpp"
#include "platform/anim/effect_pool.hpp"
#include "platform/core/registry.hpp"

namespace platform {

void registerAnimComponents() {
    // Set before the first add, so a later call returns without adding the same types again.
    static bool done = false;
    if (done) return;
    done = true;

    registry()
        .add<Animator>("Animator")
        .field("controller", &Animator::controllerPath)
        .field("defaultState", &Animator::defaultState)
        .field("speed", &Animator::speed)
        .methodFn("Play", [](Animator& a, const Value& v) { a.play(valueAsString(v)); })
        .methodFn("SetTrigger", [](Animator& a, const Value& v) { a.setTrigger(valueAsString(v)); });

    registry().add<EffectPool>("EffectPool").field("effects", &EffectPool::effects);

    // ShakeOnce takes one number from the caller; roughness and both fade times come from the
    // component's fields at that moment.
    registry()
        .add<CameraShaker>("CameraShaker")
        .field("positionInfluence", &CameraShaker::positionInfluence)
        .field("rotationInfluence", &CameraShaker::rotationInfluence)
        .field("roughness", &CameraShaker::roughness)
        .field("fadeIn", &CameraShaker::fadeIn)
        .field("fadeOut", &CameraShaker::fadeOut)
        .methodFn("ShakeOnce", [](CameraShaker& s,
                                  const Value& v) { s.shakeOnce(valueAsFloat(v), s.roughness, s.fadeIn, s.fadeOut); })
        .method("StopAll", &CameraShaker::stopAll);
}

}  // namespace platform
