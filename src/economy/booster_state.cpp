#include "economy/booster_state.hpp"

#include "economy/reward_cards.hpp"
#include "economy/reward_manager.hpp"
#include "friends/friends_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tween.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/popup_manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

bool nextCard() { return RewardManager::instance == nullptr || RewardManager::instance->NextCard; }

}  // namespace

void BoosterState::start() {
    const FriendsManager* roster = FriendsManager::instance;
    if (roster == nullptr || roster->Stage != FriendsManager::STAGE_FRIEND::REWARD_LIST) return;
    StateStart();
}

void BoosterState::StateStart() {
    if (auto* animator = getComponent<platform::Animator>()) animator->play("sticker_open_reward_list");
    // What the chest's draw gave this kind (the count before its sets were taken).
    const RewardManager* rm = RewardManager::instance;
    Booster_Curruent_Card_Number = RewardCardValue;
    Booster_Required_Card_Number = 0;
    sets_ = 0;
    if (rm != nullptr)
        for (const BoosterCardReveal& r : rm->BoosterCards)
            if (r.kind == BoosterIndex) {
                Booster_Curruent_Card_Number = r.count;
                Booster_Required_Card_Number = r.required;
                sets_ = r.sets;
            }
    const int c = Booster_Curruent_Card_Number;
    const int q = Booster_Required_Card_Number;
    shownFrom_ = c - 1 < 1 ? 0 : c - 1;
    ShowCardCount(ProgressBarText, ProgressBarImage, shownFrom_, q);
    startRoutine(CountUpToTarget());
}

platform::Routine BoosterState::CountUpToTarget() {
    co_await platform::endOfFrame();
    startRoutine(CardCounter(ProgressBarText, ProgressBarImage, shownFrom_, Booster_Curruent_Card_Number,
                             Booster_Required_Card_Number));
    co_await platform::endOfFrame();
    co_await platform::waitUntil(nextCard);
    co_await platform::endOfFrame();
    co_await platform::endOfFrame();
    if (sets_ > 0) {
        ShowCardCount({}, ProgressBarImage, 0, Booster_Required_Card_Number);
        // The card waits for the full-set moment itself: were the moment to
        // raise NextReward, the popup could go on and lower it again before
        // the card saw it, and the card would never show its badge.
        co_await platform::waitRoutine(startRoutine(RareScale(sets_)));
    }
    if (const PopupManager* popups = PopupManager::instance)
        AddValueBadge(&gameObject(), popups->BoosterRewardCard, RewardCardValue);
    if (RewardManager::instance != nullptr) RewardManager::instance->NextReward = true;
}

// The full sets: the card swells, says "RARE" under stars and settles. The
// breakers were added when the chest was drawn.
platform::Routine BoosterState::RareScale(int sets) {
    (void)sets;
    platform::TweenSystem* ts = platform::TweenSystem::current();
    // The card's opening clip would hold its scale at 1 against the swell.
    if (auto* animator = getComponent<platform::Animator>()) animator->setEnabled(false);
    if (ts != nullptr) ts->scaleTo(&gameObject(), {1.3f, 1.3f, 1}, 0.5f).ease(platform::Ease::OutElastic);
    setLabelText(ProgressBarText, "RARE");
    for (const char* fx : {"Effects/GlowStars", "Effects/Rare"})
        if (platform::world().hasTemplate(fx)) platform::world().instantiate(fx, &gameObject());
    AudioManager::Play(&AudioManager::giftbuton);
    co_await platform::waitSeconds(1.8f);
    if (ts != nullptr) ts->scaleTo(&gameObject(), {1, 1, 1}, 1.0f).ease(platform::Ease::OutElastic);
    platform::world().destroy(platform::world().find("Rare(Clone)"));
    co_await platform::waitSeconds(0.5f);
}

void registerBoosterState() {
    platform::registry()
        .add<BoosterState>("BoosterState")
        .field("BoosterIndex", &BoosterState::BoosterIndex)
        .field("RewardCardValue", &BoosterState::RewardCardValue)
        .field("ProgressBar", &BoosterState::ProgressBar)
        .field("ProgressBarImage", &BoosterState::ProgressBarImage)
        .field("ProgressBarText", &BoosterState::ProgressBarText)
        .method("StateStart", &BoosterState::StateStart);
}

}  // namespace tussle
