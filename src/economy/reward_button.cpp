/*
 * Decides whether a reward node is locked, claimable or claimed, and turns a press into a saved
 * claim and an opened chest. start() and update() call CheckRewardClaim(), which ends in Lock() or
 * ApplyClaim() and so sets interactable. onPointerDown() reads that flag to choose between Press()
 * and the chest info, both finished by a call 0.5 s later. That delayed call gives up if _State
 * shows a pointer still held.
 */
#include "economy/reward_button.hpp"

#include <vector>

#include "economy/chest_info_popup.hpp"
#include "platform/anim/animator.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/outside/analytics.hpp"
#include "platform/services/log.hpp"
#include "platform/services/prefs.hpp"
#include "platform/ui/graphics.hpp"
#include "shell/game_data.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// Element `i` of a claim array; a tier the array does not hold reads as
// claimed, so such a node can never be claimed (and claimed again).
std::optional<int> claimAt(const std::vector<int>& claims, int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= claims.size()) return std::nullopt;
    return claims[static_cast<std::size_t>(i)];
}

}  // namespace

// Season 3 at tier 31 gives "3EndOfTier_31". The tier is part of the key, so each further tier
// starts with its own claim.
std::string RewardButton::EndOfPassKey(int seasonId, int tier) {
    return std::to_string(seasonId) + "EndOfTier_" + std::to_string(tier);
}

std::string RewardButton::EndOfTrophyRoadKey(int tier) { return "EndOfTrophyRoad_" + std::to_string(tier); }

void RewardButton::start() {
    interactable = false;
    // The position must be read before CheckRewardClaim(), which compares it with the player's
    // tier and uses it to index the claim arrays.
    index = gameObject().siblingIndex();
    showObject(IconCheck, false);
    CheckRewardClaim();
}

void RewardButton::Lock() {
    interactable = false;
    showObject(IconLock, true);
    showObject(IconCheck, false);
}

void RewardButton::ApplyClaim(int value) {
    if (value != 0) {
        interactable = false;
        showObject(IconCheck, true);
        return;
    }
    interactable = true;
    showObject(IconCheck, false);
    // CheckRewardClaim() can run many times on one node, so a badge that already exists is kept
    // instead of adding another.
    if (!ClaimButton) {
        if (PopupManager* popups = PopupManager::instance; popups != nullptr && !popups->Claim.empty())
            ClaimButton = platform::world().instantiate(popups->Claim, &gameObject());
    }
}

void RewardButton::Grey() {
    const GameData* data = GameData::instance;
    if (data == nullptr || data->TrophyRoadTierUpAmount <= 0) return;
    // Integer division gives the tiers reached: 250 trophies at 100 per tier is 2, so nodes 0 to 2
    // keep their colour and node 3 onward turns grey. The check above keeps the divisor from being
    // 0.
    if (data->PlayerTrophy() / data->TrophyRoadTierUpAmount >= index) return;
    if (auto* image = gameObject().getComponent<platform::Image>()) image->color = {0.7f, 0.7f, 0.7f, 1.0f};
}

void RewardButton::CheckRewardClaim() {
    const GameData* data = GameData::instance;
    if (data == nullptr) return;
    auto apply = [this](std::optional<int> v) {
        if (v) {
            ApplyClaim(*v);
        } else {
            Lock();
        }
    };
    // Both pass rows share one tier. The free row needs only that tier, while the paid row also
    // needs the purchase flag to be 1.
    if (StarPass || Freepass) {
        if (data->StarPassTier() < index) {
            Lock();
        } else if (Freepass) {
            apply(claimAt(data->StarPassFreeRewardClaim, index));
        } else if (data->StarPassPurchased() == 1) {
            showObject(IconLock, false);
            apply(claimAt(data->StarPassRewardClaim, index));
        } else {
            Lock();
        }
    }
    if (TrophyRoad) {
        if (data->TrophyRoadTier() < index) {
            Lock();
        } else {
            showObject(IconLock, false);
            apply(claimAt(data->TrophyRoadRewardClaim, index));
        }
        Grey();
    }
    // Below the last tier this step changes nothing, so a node with only this flag stays as
    // start() left it, not interactable.
    if (EndOfPass && data->StarPassTier() >= data->StarPassMaxTier)
        ApplyClaim(platform::prefs().getInt(EndOfPassKey(data->_SeasonId, data->StarPassTier())));
    if (EndOfTrophyRoad) {
        if (data->TrophyRoadTier() < data->TrophyRoadMaxTier) {
            Lock();
        } else {
            showObject(IconLock, false);
            ApplyClaim(platform::prefs().getInt(EndOfTrophyRoadKey(data->TrophyRoadTier())));
        }
        Grey();
    }
}

void RewardButton::update() {
    if (const platform::Input* input = platform::Input::current()) {
        // This follows the pointer anywhere on the screen, not just on this node, so Dragging
        // means "held down". A press and release seen in the same frame set the state and clear it
        // again, leaving None.
        if (input->pointerDown() && _State == State::None) _State = State::Dragging;
        if (input->pointerUp() && _State == State::Dragging) _State = State::None;
    }
    const GameData* data = GameData::instance;
    // The node at the current star pass tier is checked again every frame, so it can open while
    // the track is on screen. The badge stops this once the node is claimable, and Pressed stops
    // it after a press.
    if (data != nullptr && index == data->StarPassTier() && !ClaimButton && !Pressed) CheckRewardClaim();
}

void RewardButton::onPointerDown(const platform::PointerEventData& e) {
    // Every pointer of this game is a primary one: a touch or the left button.
    (void)e;
    if (interactable) {
        Press();
    } else {
        invoke("ShowInfoChest", 0.5f);
    }
}

void RewardButton::Press() {
    if (!gameObject().activeInHierarchy() || Pressed) return;
    // Set before the wait, so a second tap within the half second cannot queue another claim.
    Pressed = true;
    if (auto* animator = gameObject().getComponent<platform::Animator>()) animator->setTrigger("pressed");
    invoke("InvokeOnClickAction", 0.5f);
}

void RewardButton::InvokeOnClickAction() {
    if (_State == State::Dragging) return;
    GameData* data = GameData::instance;
    // interactable is tested again because it may have changed during the 0.5 s since the press.
    if (data == nullptr || !interactable) return;
    const std::string season = std::to_string(data->_SeasonId);
    if (StarPass) {
        // The claim is recorded before the chest is started below, so the chest is never opened
        // for a claim not yet saved.
        data->SaveStarPassRewardClaim(index, 1);
        platform::analytics().logEvent("StarPass" + season + " Tier: " + std::to_string(index));
    } else if (Freepass) {
        data->SaveStarPassFreeRewardClaim(index, 1);
        platform::analytics().logEvent("Freepass" + season + " Tier: " + std::to_string(index));
    }
    if (TrophyRoad) {
        data->SaveTrophyRoadRewardClaim(index, 1);
        platform::analytics().logEvent("TrophyRoad Tier: " + std::to_string(index));
    }
    if (EndOfPass) {
        // This must be the key CheckRewardClaim() reads, built from the same season and current
        // tier.
        platform::prefs().setInt(EndOfPassKey(data->_SeasonId, data->StarPassTier()), 1);
        platform::prefs().flush();
        platform::analytics().logEvent("EndOfTier_: " + season + ": " + std::to_string(data->StarPassTier()));
    }
    if (EndOfTrophyRoad) {
        platform::prefs().setInt(EndOfTrophyRoadKey(data->TrophyRoadTier()), 1);
        platform::prefs().flush();
        platform::analytics().logEvent("EndOfTrophyRoad_: " + std::to_string(data->TrophyRoadTier()));
    }
    interactable = false;
    showObject(IconLock, false);
    showObject(IconCheck, true);
    if (RewardManager* rewards = RewardManager::instance)
        rewards->StartRewardChest(ChestType, GoldValue, GemValue, static_cast<float>(RewardLifeTimeValue), FrndIndex);
    // Clearing the reference alone would let update() resume its checks; Pressed, still true after
    // a press, prevents that.
    if (platform::GameObject* badge = ClaimButton.get()) platform::world().destroy(badge);
    ClaimButton = {};
}

void RewardButton::ShowInfoChest() {
    if (_State == State::Dragging) return;
    // In the middle of the screen: a node inside the scrolled track has no
    // world position that matches where it is drawn.
    infoPopupObje = OpenChestInfo(ChestType, nullptr);
}

void registerRewardButton() {
    // InvokeOnClickAction and ShowInfoChest are registered under the same strings that invoke()
    // receives above, so rename them together.
    platform::registry()
        .add<RewardButton>("RewardButton")
        .field("ChestType", &RewardButton::ChestType)
        .field("GoldValue", &RewardButton::GoldValue)
        .field("GemValue", &RewardButton::GemValue)
        .field("RewardLifeTimeValue", &RewardButton::RewardLifeTimeValue)
        .field("FrndIndex", &RewardButton::FrndIndex)
        .field("IconLock", &RewardButton::IconLock)
        .field("IconCheck", &RewardButton::IconCheck)
        .field("StarPass", &RewardButton::StarPass)
        .field("Freepass", &RewardButton::Freepass)
        .field("TrophyRoad", &RewardButton::TrophyRoad)
        .field("EndOfPass", &RewardButton::EndOfPass)
        .field("EndOfTrophyRoad", &RewardButton::EndOfTrophyRoad)
        .method("Press", &RewardButton::Press)
        .method("InvokeOnClickAction", &RewardButton::InvokeOnClickAction)
        .method("ShowInfoChest", &RewardButton::ShowInfoChest)
        .method("CheckRewardClaim", &RewardButton::CheckRewardClaim);
}

}  // namespace tussle
