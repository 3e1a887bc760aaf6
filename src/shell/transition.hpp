#pragma once
// Scene changes: the one way to go from one scene to another.
//
// Transition lives on the persistent transition canvas of the start-up scene.
// Transition::LoadLevel covers the screen with the loading image (a copy of
// PopupManager::LoadingImagePopup under the canvas), asks for the scene at the
// end of that frame, and removes the image at the end of the frame in which
// the new scene was built: the image is seen for two frames.
//
// One change at a time: a request made while a change is under way (a double
// press, a second button in the same frame) is ignored with a log line, so no
// scene is loaded twice and nothing waits on a scene that is being replaced.
//
// SceneTransition and SceneTransition2 are the trigger components of buttons
// and popups: they change to the scene named on them. SceneTransition goes to
// "Map" instead when its state is PRE_WIN_AUTO_PLAYING and the highest
// unlocked level equals Manager::FirstGoMap.
#include <string>
#include <string_view>

#include "board/engine/item_grid.hpp"
#include "platform/core/object.hpp"

namespace tussle {

class Transition : public platform::Component {
public:
    // The canvas object of the last Transition made.
    static platform::ObjectRef m_canvas;
    platform::ObjectRef m_overlay;  // kept for scene data; nothing uses it

    // Changes to the scene `name`. `duration` and `color` are accepted and
    // ignored (every caller passes 0.1 and black). False when nothing
    // starts: no canvas, or a change already under way.
    static bool LoadLevel(std::string_view name, float duration = 0.1f,
                          platform::Color color = platform::Color::black());
    // Whether a change is under way (from the request until the image goes).
    static bool InFlight();
    // The same routine on this component.
    void StartFade(std::string name);

    void awake() override;
    void onDestroy() override;

private:
    platform::Routine RunFade(std::string name);
};

class SceneTransition : public platform::Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 0.1f;  // not passed on
    platform::Color color = platform::Color::black();
    GAME_STATE state = GAME_STATE::PREPARING_LEVEL;

    void PerformTransition();
};

class SceneTransition2 : public platform::Component {
public:
    std::string scene = "<Insert scene name>";
    float duration = 0.1f;
    platform::Color color = platform::Color::black();

    void PerformTransition();
};

void registerTransition();  // Transition, SceneTransition, SceneTransition2

}  // namespace tussle
