/*
 * Drives the level popup from its title to the scene change. The play button and a completed ad
 * both end in SceneChange, which checks the lives, asks Transition for "Play" and sets changed_
 * once that is accepted. Ad events come through a subscription held while the popup is enabled,
 * and RewardPlay tells its own ad from another screen's. UILevel only holds data.
 */
#include "shell/ui_level.hpp"

#include "board/pieces/stage_loader.hpp"
#include "economy/new_life.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "services/language.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/transition.hpp"

namespace tussle {

platform::ComponentRef<UILevel> UILevel::instance;

namespace {
constexpr const char* kHelp = "Prefabs/HELP/HelpPopupMap";
}

void UI_Level::start() {
    const StageLoader* loader = StageLoader::Get();
    const int stage = loader != nullptr ? loader->Stage : 0;
    Language::StartGlobalTranslateWord(Label.get(), "Level ", 0, std::to_string(stage));

    Manager* m = Manager::instance;
    platform::Prefs& p = platform::prefs();
    // The help is tried once per stored preferences: the key is written even when the template is
    // missing. With beginBoosterFirstLevel at 8, stage 7 leaves the key unset and stage 8 shows
    // the help.
    if (m != nullptr && !p.hasKey("beginbosterHelpShowed") && stage >= m->beginBoosterFirstLevel) {
        m->MessageBoardInfo = Language::Translate("You can start with begin boosters!");
        if (platform::world().hasTemplate(kHelp)) {
            if (platform::GameObject* help = platform::world().instantiate(kHelp, &gameObject()))
                help->transform().setLocalPosition({0, 200, 0});
        } else {
            platform::logError(std::string("missing template: ") + kHelp);
        }
        p.setInt("beginbosterHelpShowed", 1);
        p.flush();
    }
}

void UI_Level::onEnable() {
    // The callback holds a component reference instead of `this`, so an event that arrives after
    // the popup is gone finds null and is dropped.
    platform::ComponentRef<UI_Level> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        UI_Level* popup = self.get();
        if (popup == nullptr) return;
        if (e.kind == platform::AdEventKind::RewardedCompleted) popup->RewardedAdCompletedHandler(e);
        if (e.kind == platform::AdEventKind::RewardedSkipped) popup->RewardedAdSkippedHandler(e);
    });
}

void UI_Level::onDisable() {
    // 0 stands for no subscription; clearing the token keeps a second disable from unsubscribing
    // it again.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
}

void UI_Level::PlayButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    SceneChange();
}

void UI_Level::SceneChange() {
    if (changed_) {
        platform::logInfo("Level popup: the level is already starting");
        return;
    }
    NewLife* life = NewLife::instance;
    if (life == nullptr) return;
    if (life->unlimitedLifePurchased || life->rewardLifeLive || life->lives() > 0) {
        // The order matters: when LoadLevel refuses, the popup returns with no life spent and
        // changed_ still false, so a later press can try again. When it accepts, 3 lives become 2.
        if (!Transition::LoadLevel("Play", 0.1f, platform::Color::black())) return;
        changed_ = true;
        life->lives(life->lives() - 1);
        return;
    }
    // Pressing again while the life popup is open must not stack a second one.
    if (platform::world().find("LifePopup(Clone)") != nullptr) return;
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->LifePopup, "", "", 0);
}

void UI_Level::PlayRewardButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    // The note is set before the ad is requested, because an outcome delivered during ShowReward()
    // would otherwise be taken for another screen's and ignored.
    RewardPlay = true;
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
}

void UI_Level::RewardedAdCompletedHandler(const platform::AdEvent&) {
    if (!RewardPlay) return;  // another screen's ad
    RewardPlay = false;
    SceneChange();
    // Setting this after SceneChange() is still in time: the load waits for the end of the frame,
    // so the flag is set before the new scene is built.
    if (Manager* m = Manager::instance) m->RewardPlay = true;
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

// A skipped ad clears the note and asks for the next ad, but leaves the lives, the scene and
// Manager::RewardPlay alone.
void UI_Level::RewardedAdSkippedHandler(const platform::AdEvent&) {
    if (!RewardPlay) return;
    RewardPlay = false;
    platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void UI_Level::GoToMap() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (SceneTransition* t = toMap.get()) t->PerformTransition();
}

// Uses the SceneTransition2 on the popup's own object, not toMap, and plays no click; without that
// component nothing happens.
void UI_Level::levelplayclose() {
    if (auto* t = getComponent<SceneTransition2>()) t->PerformTransition();
}

void UI_Level::ButtonClickAudio() { AudioManager::Play(&AudioManager::ButtonClickAudio); }

void registerUILevel() {
    platform::registry()
        .add<UI_Level>("UI_Level")
        .field("Label", &UI_Level::Label)
        .field("toMap", &UI_Level::toMap)
        .method("PlayButtonClick", &UI_Level::PlayButtonClick)
        .method("PlayRewardButtonClick", &UI_Level::PlayRewardButtonClick)
        .method("GoToMap", &UI_Level::GoToMap)
        .method("levelplayclose", &UI_Level::levelplayclose)
        .method("ButtonClickAudio", &UI_Level::ButtonClickAudio)
        .method("SceneChange", &UI_Level::SceneChange);
    platform::registry()
        .add<UILevel>("UILevel")
        .field("level", &UILevel::level)
        .field("status", &UILevel::status)
        .field("number", &UILevel::number)
        .field("button", &UILevel::button)
        .field("HardIcon", &UILevel::HardIcon);
}

}  // namespace tussle
