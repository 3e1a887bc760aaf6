/*
 * Lets button taps through one at a time: canInput() tells whether the gate is open and may shut
 * it, and a named routine opens it again after the delay. The gate is isTouchAvailable plus the
 * platform's uiEnabled, which are always set together here.
 */
#include "board/engine/input_manager.hpp"

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "services/audio_manager.hpp"

namespace tussle {

InputManager* InputManager::instance = nullptr;
bool InputManager::isTouchAvailable = true;

void InputManager::awake() {
    if (instance == nullptr) instance = this;
    else if (instance != this) platform::world().destroy(&gameObject());
}

void InputManager::onDestroy() {
    if (instance == this) instance = nullptr;
}

void InputManager::OpenGate() {
    isTouchAvailable = true;
    if (platform::Input* in = platform::Input::current()) in->uiEnabled = true;
}

// Returns the state from before the shutting, so the tap that shuts the gate still gets true and
// the next one within the delay gets false. A refused call does not lengthen the delay.
bool InputManager::canInput(float delay, bool disable) {
    const bool available = isTouchAvailable;
    if (available && disable) DisableTouchForDelay(delay);
    return available;
}

void InputManager::DisableTouchForDelay(float delay) {
    isTouchAvailable = false;
    if (platform::Input* in = platform::Input::current()) in->uiEnabled = false;
    // Drops a reopening still pending, which would otherwise end the new delay early. Shut for 1 s
    // and again 0.5 s later for 1 s, the gate opens at 1.5 s, not at 1 s.
    stopRoutine("EnbaleTouchAfterDelay");
    startRoutine(EnbaleTouchAfterDelay(delay), "EnbaleTouchAfterDelay");
}

void InputManager::EnableTouch() { OpenGate(); }

platform::Routine InputManager::EnbaleTouchAfterDelay(float delay) {
    co_await platform::waitSeconds(delay);
    EnableTouch();
}

void InputManager::AddButtonTouchEffect() { AudioManager::Play(&AudioManager::ButtonClickAudio); }

void registerInputManager() {
    platform::registry()
        .add<InputManager>("InputManager")
        .field("ClickSound", &InputManager::ClickSound)
        .method("EnableTouch", &InputManager::EnableTouch)
        .method("AddButtonTouchEffect", &InputManager::AddButtonTouchEffect);
}

}  // namespace tussle
