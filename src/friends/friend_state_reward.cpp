// The friend card on the chest popup.
#include <algorithm>

#include "economy/reward_cards.hpp"
#include "economy/reward_manager.hpp"
#include "friends/friend_state.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/world.hpp"
#include "platform/services/log.hpp"
#include "services/audio_manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

// True without a reward manager, so that CountUpToTarget goes on instead of waiting forever.
bool nextCard() { return RewardManager::instance == nullptr || RewardManager::instance->NextCard; }
// False without a reward manager, for the same reason: RareScale waits until this is false.
bool infoOpen() { return RewardManager::instance != nullptr && RewardManager::instance->infoPopupOpened; }

}  // namespace

void FriendState::StartReward(int Frnd) {
    const FriendsManager* roster = FriendsManager::instance;
    const FriendsSector* record = roster != nullptr ? roster->FriendRecord(Frnd) : nullptr;
    if (record == nullptr) {
        // There is no card to show, so the turn is handed on at once; otherwise anything waiting
        // for NextReward would get no signal from this card.
        if (RewardManager::instance != nullptr) RewardManager::instance->NextReward = true;
        return;
    }
    showObject(FriendCard, true);
    const int cards = record->Curruent_Card_Number();
    const int required = record->FriendTagSectors.Required_Card_Number;
    if (required <= 0)
        platform::logError("FriendState: friend " + std::to_string(Frnd) + " requires " + std::to_string(required) +
                           " cards; its card bar stays empty");
    // The record already includes the new cards, so the count-up starts one below it: 5 cards of
    // 10 show 4 and count to 5. With 1 card b is 0, and an opened friend skips the bar for the
    // rare moment while another counts up from 0.
    const int b = cards - 1;
    if (b >= 1) {
        ShowCardCount(FriendTrophySliderText, FriendTrophySlider, b, required);
        startRoutine(CountUpToTarget(FriendTrophySliderText, FriendTrophySlider, b, cards, required));
    } else if (record->Opened() == 1) {
        showObject(FriendTrophySlider, false);
        showObject(FriendTrophySliderText, false);
        startRoutine(RareScale());
    } else {
        ShowCardCount(FriendTrophySliderText, FriendTrophySlider, 0, required);
        startRoutine(CountUpToTarget(FriendTrophySliderText, FriendTrophySlider, 0, cards, required));
    }
}

// The parameters are taken by value because the routine outlives the call: copies live in its
// frame across each co_await, where references could dangle.
platform::Routine FriendState::CountUpToTarget(platform::ObjectRef Label, platform::ObjectRef ProgressBar,
                                               int CurrentValue, int TargetValue, int RequestValue) {
    co_await platform::endOfFrame();
    // Started without being awaited; the routine goes on by the NextCard flag, not by the
    // counter's end.
    startRoutine(CardCounter(Label, ProgressBar, CurrentValue, TargetValue, RequestValue));
    co_await platform::endOfFrame();
    co_await platform::waitUntil(nextCard);
    co_await platform::endOfFrame();
    // Fetched only after the waits, since a pointer taken before them could be stale by now.
    const FriendsManager* roster = FriendsManager::instance;
    const FriendsSector* record = roster != nullptr ? roster->FriendRecord(FrndIndex) : nullptr;
    // The rare moment needs an opened friend and a full count: 10 of 10 plays it, 9 of 10 goes
    // straight to the badge.
    if (record != nullptr && record->Opened() == 1 && TargetValue >= RequestValue) {
        co_await platform::endOfFrame();
        // Waited for here rather than through NextReward, which the popup
        // could lower again before this card saw it.
        rareHandsBack_ = false;
        co_await platform::waitRoutine(startRoutine(RareScale()));
    }
    if (const PopupManager* popups = PopupManager::instance)
        AddValueBadge(&gameObject(), popups->FriendRewardCard, RewardCardValue);
    // Raised last, after the badge and any rare moment, as the sign that this card is done.
    if (RewardManager::instance != nullptr) RewardManager::instance->NextReward = true;
}

// Without a tween system the swell is skipped but the waits still run, so the sequence keeps its
// timing.
platform::Routine FriendState::RareScale() {
    platform::TweenSystem* ts = platform::TweenSystem::current();
    // The card's opening clip would hold its scale at 1 against the swell.
    if (auto* animator = getComponent<platform::Animator>()) animator->setEnabled(false);
    if (ts != nullptr) ts->scaleTo(&gameObject(), {1.3f, 1.3f, 1}, 0.5f).ease(platform::Ease::OutElastic);
    // The empty reference leaves the label out: the bar goes to 0 of 1 and the label gets its own
    // text next.
    ShowCardCount({}, FriendTrophySlider, 0, 1);
    setLabelText(FriendTrophySliderText, "RARE");
    if (platform::world().hasTemplate("Effects/GlowStars"))
        platform::world().instantiate("Effects/GlowStars", &gameObject());
    AudioManager::Play(&AudioManager::giftbuton);
    co_await platform::waitSeconds(0.5f);
    // Raised only if the popup really opened. Nothing here lowers the flag, so raising it without
    // a popup could leave the wait below with no end.
    if (InfoPopup() && RewardManager::instance != nullptr) RewardManager::instance->infoPopupOpened = true;
    co_await platform::endOfFrame();
    co_await platform::waitUntil([] { return !infoOpen(); });
    if (platform::world().hasTemplate("Effects/Rare")) platform::world().instantiate("Effects/Rare", &gameObject());
    co_await platform::waitSeconds(1.8f);
    if (ts != nullptr) ts->scaleTo(&gameObject(), {1, 1, 1}, 1.0f).ease(platform::Ease::OutElastic);
    // Found by its clone name, which follows from the "Effects/Rare" template; renaming that
    // template means changing this string too.
    platform::world().destroy(platform::world().find("Rare(Clone)"));
    co_await platform::waitSeconds(0.5f);
    // CountUpToTarget clears rareHandsBack_ first, because it still has the badge to add and
    // raises NextReward itself. The signal comes 0.5 seconds into the 1.0 second shrink, so the
    // card is still settling then.
    if (rareHandsBack_ && RewardManager::instance != nullptr) RewardManager::instance->NextReward = true;
}

// Returns true only when the popup is open, which RareScale relies on before it waits for the
// closing. A missing roster still gives true, with the friend's details left unrequested.
bool FriendState::InfoPopup() {
    PopupManager* popups = PopupManager::instance;
    if (popups == nullptr || !platform::world().hasTemplate(popups->FriendInfoPopup)) return false;
    platform::GameObject* popup = popups->OpenPopup(popups->FriendInfoPopup, "", "", 0);
    if (popup == nullptr) return false;
    AudioManager::Play(&AudioManager::ButtonClickAudio);
    if (FriendsManager* roster = FriendsManager::instance) {
        roster->CollectedInfoText(FrndIndex);
        roster->StartCallFriend(static_cast<platform::GameObject*>(nullptr), true);
    }
    return true;
}

}  // namespace tussle
