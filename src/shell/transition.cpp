/*
 * Carries a scene change from the request to the new scene. LoadLevel refuses a request while a
 * change runs, without a canvas or for an unknown scene; otherwise StartFade runs RunFade on the
 * canvas's component and keeps the routine's id in g_fade, which InFlight checks. The canvas
 * survives scene loads, so the routine outlives the scene that asked for it. The trigger
 * components only pick a name and call LoadLevel.
 */
#include "shell/transition.hpp"

#include <filesystem>

#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

platform::ObjectRef Transition::m_canvas;

namespace {

// The routine of the change under way; 0 when none.
platform::RoutineId g_fade = 0;

// "Map" is looked up as scenes/Map.json under the assets folder. The error-code overload makes a
// failed lookup read as false instead of throwing.
bool sceneExists(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(platform::world().assetsDir() / "scenes" / (std::string(name) + ".json"),
                                            ec);
}

}  // namespace

void Transition::awake() {
    m_canvas = object();
    // RunFade belongs to this object and still has to remove the image after the load, so the
    // object must not go with the old scene.
    platform::world().dontDestroyOnLoad(&gameObject());
}

void Transition::onDestroy() {
    // A later Transition may have taken over m_canvas in its awake(); its reference must stay when
    // this one goes.
    if (m_canvas == &gameObject()) m_canvas = platform::ObjectRef();
}

// g_fade is not reset when the routine ends; the world's answer for the old id is what lets the
// next request in.
bool Transition::InFlight() { return g_fade != 0 && platform::world().routineAlive(g_fade); }

bool Transition::LoadLevel(std::string_view name, float duration, platform::Color color) {
    (void)duration;
    (void)color;
    if (InFlight()) {
        platform::logInfo("Transition: a scene change is under way; \"" + std::string(name) + "\" is ignored");
        return false;
    }
    platform::GameObject* canvas = m_canvas.get();
    Transition* transition = canvas != nullptr ? canvas->getComponent<Transition>() : nullptr;
    if (transition == nullptr) {
        platform::logError("Transition: no transition canvas; \"" + std::string(name) + "\" is not loaded");
        return false;
    }
    // A name no scene has would leave an empty screen behind.
    if (!sceneExists(name)) {
        platform::logError("Transition: no scene named \"" + std::string(name) + "\"; the scene stays");
        return false;
    }
    transition->StartFade(std::string(name));
    canvas->setAsLastSibling();
    return true;
}

// Makes none of LoadLevel's checks. Storing the id here means that a change started directly also
// counts for InFlight.
void Transition::StartFade(std::string name) { g_fade = startRoutine(RunFade(std::move(name)), "RunFade"); }

// The name is taken by value because the routine is suspended past the caller's return; a
// reference could dangle by the time of loadScene.
platform::Routine Transition::RunFade(std::string name) {
    platform::ObjectRef image;
    const PopupManager* popups = PopupManager::instance;
    // A missing template costs only the loading image: the error is logged, the scene still loads,
    // and `image` stays empty for the test at the end.
    if (popups != nullptr && platform::world().hasTemplate(popups->LoadingImagePopup)) {
        image = platform::world().instantiate(popups->LoadingImagePopup, &gameObject());
    } else {
        platform::logError("Transition: missing template: " +
                           (popups != nullptr ? popups->LoadingImagePopup : std::string("(no PopupManager)")));
    }
    co_await platform::endOfFrame();
    platform::world().loadScene(name);
    co_await platform::endOfFrame();
    if (platform::GameObject* shown = image.get()) platform::world().destroy(shown);
}

void SceneTransition::PerformTransition() {
    const GameData* data = GameData::instance;
    const Manager* m = Manager::instance;
    // If FirstGoMap is 12, a win in this state with openedLevel() at 12 goes to "Map"; at 13, or
    // with GameData or Manager absent, the named scene is used.
    if (state == GAME_STATE::PRE_WIN_AUTO_PLAYING && data != nullptr && m != nullptr &&
        data->openedLevel() == m->FirstGoMap) {
        Transition::LoadLevel("Map");
        return;
    }
    Transition::LoadLevel(scene);
}

void SceneTransition2::PerformTransition() { Transition::LoadLevel(scene); }

void registerTransition() {
    platform::registry()
        .add<Transition>("Transition")
        .field("m_overlay", &Transition::m_overlay)
        .methodFn("StartFade",
                  [](Transition& t, const platform::Value& v) { t.StartFade(platform::valueAsString(v)); });
    platform::registry()
        .add<SceneTransition>("SceneTransition")
        .field("scene", &SceneTransition::scene)
        .field("duration", &SceneTransition::duration)
        .field("color", &SceneTransition::color)
        .field("state", &SceneTransition::state)
        .method("PerformTransition", &SceneTransition::PerformTransition);
    platform::registry()
        .add<SceneTransition2>("SceneTransition2")
        .field("scene", &SceneTransition2::scene)
        .field("duration", &SceneTransition2::duration)
        .field("color", &SceneTransition2::color)
        .method("PerformTransition", &SceneTransition2::PerformTransition);
}

}  // namespace tussle
