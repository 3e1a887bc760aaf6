/*
 * Handles the ways into a level from the offers panel, the booster-party streak bar, and two
 * objects shown by a switch. In BeginRewards both the play button and a completed ad end in
 * SceneChange(), where changed_ blocks a second start. RewardPlay ties an ad event to this panel's
 * own button, since the subscription delivers events for other ads too. BoosterPartyBar hides
 * itself in awake() and appears through BarActive() when the event is on and the level is high
 * enough.
 */
#include "economy/begin_rewards.hpp"

#include "board/engine/item_grid.hpp"
#include "friends/friend_list_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/outside/ads.hpp"
#include "platform/services/log.hpp"
#include "platform/ui/graphics.hpp"
#include "platform/ui/slider.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "shell/game_data.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"

namespace tussle {

// ---- level-start offers -------------------------------------------------------------------------

void BeginRewards::onEnable() {
    // The callback outlives no assumption about the panel: it looks the panel up through the
    // reference and returns when it is gone.
    platform::ComponentRef<BeginRewards> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        BeginRewards* panel = self.get();
        if (panel == nullptr) return;
        if (e.kind == platform::AdEventKind::RewardedCompleted) panel->RewardedAdCompletedHandler(e);
        if (e.kind == platform::AdEventKind::RewardedSkipped) panel->RewardedAdSkippedHandler(e);
    });
}

void BeginRewards::onDisable() {
    // 0 stands for no subscription, so disabling twice unsubscribes once.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
}

void BeginRewards::PlayButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    // Set before SceneChange(), so the flag already holds while the level is being started.
    if (Manager* m = Manager::instance) m->playing = true;
    SceneChange();
}

void BeginRewards::SceneChange() {
    if (changed_) {
        platform::logInfo("Level-start offers: the level is already starting");
        return;
    }
    // The result is stored, not simply true: when no level starts and lives are asked for instead,
    // changed_ stays false and the player can press play again.
    changed_ = StartLevelOrAskForLives();
}

// The level does not start here. RewardPlay marks the request as this panel's, and the completion
// handler starts the level.
void BeginRewards::PlayRewardButtonClick() {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (AdsManager* ads = AdsManager::instance) ads->ShowReward();
    RewardPlay = true;
}

void BeginRewards::RewardedAdCompletedHandler(const platform::AdEvent&) {
    if (RewardPlay) {
        // Cleared before the level is started, so one press accounts for one completed ad.
        RewardPlay = false;
        if (Manager* m = Manager::instance) m->playing = true;
        SceneChange();
        if (Manager* m = Manager::instance) m->RewardPlay = true;
    }
    // Outside the test on purpose of supply: the next ad is loaded after any completion, whether
    // or not this panel asked for it.
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

void BeginRewards::RewardedAdSkippedHandler(const platform::AdEvent&) {
    // A skip only withdraws the request. The panel stays as it is, and plain play or another ad
    // remains possible.
    if (RewardPlay) {
        RewardPlay = false;
        platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    }
    if (AdsManager* ads = AdsManager::instance) ads->LoadReward();
}

// ---- booster-party bar --------------------------------------------------------------------------

void BoosterPartyBar::awake() {
    // Everything is hidden before the conditions are tested, so each early return below leaves no
    // stand or bar showing.
    for (const platform::ObjectRef* o : {&Stand_1, &Stand_2, &Stand_3})
        if (platform::GameObject* obj = o->get()) obj->setActive(false);
    if (platform::GameObject* bar = Bar.get()) bar->setActive(false);
    const Manager* m = Manager::instance;
    const GameData* data = GameData::instance;
    if (m == nullptr || data == nullptr || !m->BoosterPartyEventEnable) return;
    if (data->openedLevel() < m->BeginLevelBoosterPartyEvent) return;
    // The call is made by name after one second, so the string has to match the method name
    // registered below.
    if (m->BoosterPartyWinLevel > 0) invoke("BarActive", 1.0f);
    const FriendsManager* roster = FriendsManager::instance;
    // In this stage the bar appears at once, even with a streak of 0. With a running streak the
    // delayed call then refreshes it a second time.
    if (roster != nullptr && roster->Stage == FriendsManager::STAGE_FRIEND::LEVEL_PLAY_LIST) BarActive();
}

void BoosterPartyBar::BarActive() {
    const int streak = Manager::instance != nullptr ? Manager::instance->BoosterPartyWinLevel : 0;
    // Streaks of 0 and 1 share the first stand, 2 gets the second, and 3 or more the third.
    const int stand = streak <= 1 ? 1 : (streak == 2 ? 2 : 3);
    const platform::ObjectRef* stands[] = {&Stand_1, &Stand_2, &Stand_3};
    // k counts from 0 and stand from 1: a streak of 5 gives stand 3, so only k = 2 is switched on
    // and the other two go off.
    for (int k = 0; k < 3; ++k)
        if (platform::GameObject* obj = stands[k]->get()) obj->setActive(k + 1 == stand);
    AudioManager::Play(&AudioManager::CookieCrushAudio);
    platform::GameObject* bar = Bar.get();
    if (bar == nullptr) return;
    bar->setActive(true);
    auto* slider = bar->getComponent<platform::Slider>();
    if (slider == nullptr) return;
    slider->setValue(static_cast<float>(streak));
    // The text takes its number from the slider instead of the streak, so the label agrees with
    // the value the bar holds. Both parts are cut to whole numbers.
    if (platform::GameObject* t = BarText.get())
        if (auto* label = t->getComponent<platform::Label>())
            label->setText(std::to_string(static_cast<int>(slider->value())) + "/" +
                           std::to_string(static_cast<int>(slider->maxValue)));
}

void BoosterPartyBar::ShowInfo() {
    AudioManager::Play(&AudioManager::CookieCrushAudio);
    if (PopupManager* popups = PopupManager::instance) popups->OpenPopup(popups->BoosterPartyInfoPopup, "", "", 0);
}

// ---- visibility widgets -------------------------------------------------------------------------

void LevelBeginReward::awake() {
    const Manager* m = Manager::instance;
    // Without a Manager the switch counts as off and the object is hidden.
    gameObject().setActive(m != nullptr && m->LevelBeginReward);
}

void GamePlayReward::awake() {
    const Manager* m = Manager::instance;
    // Follows the same rule as LevelBeginReward, but with its own switch.
    gameObject().setActive(m != nullptr && m->GamePlayReward);
}

void registerBeginRewards() {
    platform::registry()
        .add<BeginRewards>("BeginRewards")
        .method("PlayButtonClick", &BeginRewards::PlayButtonClick)
        .method("PlayRewardButtonClick", &BeginRewards::PlayRewardButtonClick)
        .method("SceneChange", &BeginRewards::SceneChange);
    // BarActive has to be registered under this exact name, because awake() also calls it by name.
    platform::registry()
        .add<BoosterPartyBar>("BoosterPartyBar")
        .field("Bar", &BoosterPartyBar::Bar)
        .field("BarText", &BoosterPartyBar::BarText)
        .field("Stand_1", &BoosterPartyBar::Stand_1)
        .field("Stand_2", &BoosterPartyBar::Stand_2)
        .field("Stand_3", &BoosterPartyBar::Stand_3)
        .method("BarActive", &BoosterPartyBar::BarActive)
        .method("ShowInfo", &BoosterPartyBar::ShowInfo);
    platform::registry().add<BoosterParty>("BoosterParty");
    platform::registry().add<LevelBeginReward>("LevelBeginReward");
    platform::registry().add<GamePlayReward>("GamePlayReward");
}

}  // namespace tussle
