#pragma once
// The level popup (template PopupManager::LevelPlayPopup, shown as
// "LevelPopup(Clone)"): the last step between the map and a level.
//
// The map has already loaded the level when it opens the popup. Play spends a
// life and changes to "Play"; with no life left (and no unlimited lives) the
// life popup opens instead. The popup changes the scene at most once: a
// second press, or an ad that completes after the change began, spends no
// second life and loads nothing twice.
//
// Play after an ad: the popup asks for a rewarded ad and notes that it did
// (RewardPlay). It acts only on the outcome of an ad it asked for itself;
// either outcome clears the note. A completed ad plays the level and sets
// Manager::RewardPlay for the board's rewarded-play gift.
#include <string>

#include "platform/core/object.hpp"

namespace platform {
struct AdEvent;
}

namespace tussle {

class SceneTransition;

class UI_Level : public platform::Component {
public:
    platform::ObjectRef Label;  // the title label's object
    bool RewardPlay = false;    // this popup asked for a rewarded ad
    platform::ComponentRef<SceneTransition> toMap;

    void PlayButtonClick();
    void PlayRewardButtonClick();
    void GoToMap();
    void levelplayclose();
    void ButtonClickAudio();
    // The life check and the change to "Play"; once per popup.
    void SceneChange();
    void RewardedAdCompletedHandler(const platform::AdEvent& event);
    void RewardedAdSkippedHandler(const platform::AdEvent& event);

    bool sceneChangeStarted() const { return changed_; }

    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    bool changed_ = false;
    int adToken_ = 0;
};

// The passive marker of a level on a map path; nothing reads it.
class UILevel : public platform::Component {
public:
    enum class MAP_LEVEL_STATUS : int {
        LOCKED = 0,
        CURRENT = 1,
        OPENED = 2,
        RANDOM = 3,
        GIFTBOX = 4,
        STARCHALLENGE = 5
    };
    static platform::ComponentRef<UILevel> instance;
    int level = 0;
    MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
    platform::ObjectRef number;
    platform::ObjectRef button;
    platform::ObjectRef HardIcon;
};

void registerUILevel();  // UI_Level and UILevel

}  // namespace tussle
