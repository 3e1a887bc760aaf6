/*
 * Trades a watched rewarded ad for one extra chest. While enabled, the popup listens to ad events;
 * the watch button only requests the ad, and the outcome arrives later in completed() or
 * skipped(). A completion goes through GetReward(), which grants the chest once and closes the
 * popup.
 */
#include "economy/ads_reward_popup.hpp"

#include "economy/reward_manager.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "services/ads_manager.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"

namespace tussle {

void AdsRewardPopup::onEnable() {
    // The callback holds a reference instead of a bare this, so an event that arrives after the
    // popup is gone finds null and is dropped.
    platform::ComponentRef<AdsRewardPopup> self(this);
    adToken_ = platform::ads().subscribe([self](const platform::AdEvent& e) {
        AdsRewardPopup* popup = self.get();
        if (popup == nullptr) return;
        if (e.kind == platform::AdEventKind::RewardedCompleted) popup->completed(e);
        if (e.kind == platform::AdEventKind::RewardedSkipped) popup->skipped(e);
    });
}

void AdsRewardPopup::onDisable() {
    // A token of 0 means not subscribed. Clearing it makes a second call harmless, which matters
    // because Close() calls this directly.
    if (adToken_ != 0) platform::ads().unsubscribe(adToken_);
    adToken_ = 0;
}

void AdsRewardPopup::ShowRewardAds() {
#ifndef NDEBUG
    // A development switch: the chest without watching. Release builds have
    // no such path.
    if (Manager::instance != nullptr && Manager::instance->debug) GetReward();
#endif
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (AdsManager::instance != nullptr) AdsManager::instance->ShowReward();
}

void AdsRewardPopup::completed(const platform::AdEvent&) {
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    // GetReward() may destroy this popup, so nothing after it touches a member.
    GetReward();
    if (AdsManager::instance != nullptr) AdsManager::instance->LoadReward();
}

// The popup stays open and subscribed, and another ad is loaded for a new try.
void AdsRewardPopup::skipped(const platform::AdEvent&) {
    platform::logInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
    if (AdsManager::instance != nullptr) AdsManager::instance->LoadReward();
}

void AdsRewardPopup::GetReward() {
    // One offer, one chest: a second completion reaching this popup in the
    // frame it goes away grants nothing more.
    if (granted_) return;
    // Set before the chest starts, so a nested call cannot grant a second one.
    granted_ = true;
    if (RewardManager::instance != nullptr)
        RewardManager::instance->StartRewardChest(CHEST_TYPE::ExtraChest, 0, 0, 0, 0);
    Close();
}

void AdsRewardPopup::Close() {
    // Unsubscribes at once, without waiting for the destruction to disable the component.
    onDisable();
    platform::world().destroy(&gameObject());
}

void registerAdsRewardPopup() {
    platform::registry()
        .add<AdsRewardPopup>("AdsRewardPopup")
        .method("ShowRewardAds", &AdsRewardPopup::ShowRewardAds)
        .method("GetReward", &AdsRewardPopup::GetReward)
        .method("Close", &AdsRewardPopup::Close);
}

}  // namespace tussle
