#pragma once
// InputManager: the debounce gate of the shell's menu and dialog buttons.
// A granted canInput() shuts the gate (UI input off) for a short delay and a
// routine opens it again. The gate also opens whenever a scene loads, so a
// reopen routine that ended with its scene never leaves input shut.
//
// Singleton per scene: the first becomes `instance` (raw pointer, cleared in
// onDestroy() when it points to this object); a later copy destroys its own object.
#include <string>

#include "platform/core/object.hpp"

namespace tussle {

class InputManager : public platform::Component {
public:
    static InputManager* instance;
    static bool isTouchAvailable;

    std::string ClickSound;  // scene data

    bool canInput(float delay, bool disable);
    void DisableTouchForDelay(float delay);
    void EnableTouch();
    platform::Routine EnbaleTouchAfterDelay(float delay);
    void AddButtonTouchEffect();

    // Opens the gate without an InputManager (a scene has loaded).
    static void OpenGate();

    void awake() override;
    void onDestroy() override;
};

void registerInputManager();

}  // namespace tussle
