#pragma once
// The start-up scene's controller and its two small helpers.
//
// The start-up scene holds the objects that live for the whole run (every
// persistent singleton and the transition canvas) and FirstScene, which
// starts the outside services, writes the preference defaults, restores the
// episode and the last selected friend, sets the display language and then
// leaves for the map. The scene's splash animation triggers LanguageSetup and
// VantorAdsStart at its start and StartGame at its end.
//
// A fresh install has no friends file: the start action writes the default
// one and goes on to the map in the same step.
//
// DontDestroy keeps its object across scene loads; FirstShow shows its object
// only until its preference key has been seen once.
#include <string>
#include <string_view>

#include "platform/core/object.hpp"

namespace platform {
struct Notification;
}

namespace tussle {

class FirstScene : public platform::Component {
public:
    // The platform services' app handle, kept when the dependency check
    // succeeds; nothing reads it.
    std::string app;

    // The display language code of a system language: a two-letter code or
    // a language name ("pt", "Portuguese", "zh_TW", "ChineseTraditional").
    // The twelve game codes stand for themselves; any other gives "EN".
    static std::string LanguageCodeFor(std::string_view systemLanguage);

    void LanguageSetup();
    void VantorAdsStart();
    void StartGame();
    void OnLocalNotificationOpened(const platform::Notification& delivered);

    // The second ad network's game identifier.
    static constexpr std::string_view kVantorGameId = "4839217";

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void onApplicationQuit() override;
};

class DontDestroy : public platform::Component {
public:
    void start() override;
};

class FirstShow : public platform::Component {
public:
    enum class State : int { None = 0, Dragging = 1 };
    std::string HasKey;
    bool TouchDestroy = false;
    State _State = State::None;

    void start() override;
    void update() override;
};

void registerFirstScene();  // FirstScene, DontDestroy and FirstShow

}  // namespace tussle
