#pragma once

namespace platform {

// Registers Animator, EffectPool and CameraShaker with their data fields and
// methods. Safe to call more than once.
void registerAnimComponents();

}  // namespace platform
