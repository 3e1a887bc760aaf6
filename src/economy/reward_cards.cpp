/*
 * Plays the count-up on reward cards and signals the popup when a card is done.
 * AmountCard::StateStart() starts CountUpToTarget(), which starts CardCounter() and waits for it
 * through RewardManager's NextCard flag before raising NextReward. The derived cards supply just
 * the amount and whether it reads as a duration. Without a RewardManager the flags are skipped and
 * the waits still end.
 */
#include "economy/reward_cards.hpp"

#include <string>

#include "economy/reward_manager.hpp"
#include "platform/core/math.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/slider.hpp"
#include "services/audio_manager.hpp"
#include "shell/manager.hpp"
#include "shell/ui_helpers.hpp"

namespace tussle {

namespace {

void setBar(const platform::ObjectRef& bar, float v) {
    if (platform::GameObject* o = bar.get())
        if (auto* slider = o->getComponent<platform::Slider>()) slider->setValueWithoutNotify(v);
}

}  // namespace

void ShowCardCount(const platform::ObjectRef& label, const platform::ObjectRef& bar, int current, int required) {
    // 3 of 10 fills the bar to 0.3, and the fill is not clamped here, so 12 of 10 passes 1.2. The
    // test also avoids dividing by 0.
    if (required > 0) {
        setLabelText(label, std::to_string(current) + "/" + std::to_string(required));
        setBar(bar, static_cast<float>(current) / static_cast<float>(required));
    } else {
        setLabelText(label, std::to_string(current));
        setBar(bar, 0);
    }
}

// The references are taken by value because the routine lives on across its waits, after the
// caller's arguments are gone.
platform::Routine CardCounter(platform::ObjectRef label, platform::ObjectRef bar, int current, int target, int required,
                              bool duration) {
    if (RewardManager::instance != nullptr) RewardManager::instance->NextCard = false;
    co_await platform::waitSeconds(0.1f);
    for (;;) {
        co_await platform::endOfFrame();
        // From 4 to 7 this makes three steps, with the sound at 5, 6 and 7. If current already
        // reaches target, the label is never written and only the flag changes.
        if (current >= target) break;
        ++current;
        if (duration) setLabelText(label, RewardLifeTimeState::ShowLifeTimeInMinutes(target));
        else ShowCardCount(label, bar, current, required);
        AudioManager::Play(&AudioManager::CoinPayAudio);
        co_await platform::waitSeconds(0.1f);
    }
    if (RewardManager::instance != nullptr) RewardManager::instance->NextCard = true;
}

void AddValueBadge(platform::GameObject* card, const std::string& path, int value) {
    if (card == nullptr || path.empty() || !platform::world().hasTemplate(path)) return;
    platform::GameObject* badge = platform::world().instantiate(path, card);
    if (badge == nullptr) return;
    if (auto* v = badge->getComponent<RewardCardValue>()) setLabelText(v->ValueText, "x" + std::to_string(value));
}

// ---- the amount cards ----------------------------------------------------------------------------------

void AmountCard::start() { StateStart(); }

void AmountCard::StateStart() {
    setLabelText(ProgressBarText, "");
    startRoutine(CountUpToTarget(Target()));
}

platform::Routine AmountCard::CountUpToTarget(int target) {
    co_await platform::endOfFrame();
    if (RewardManager::instance != nullptr) RewardManager::instance->NextReward = false;
    // Starting at target - 1 gives a single step, so 50 gems appear at once with one sound instead
    // of fifty. The empty bar reference makes setBar() do nothing.
    startRoutine(CardCounter(ProgressBarText, {}, target - 1, target, 0, Duration()));
    // This frame lets the counter lower NextCard first; otherwise the wait could pass on a true
    // left by the previous card.
    co_await platform::endOfFrame();
    co_await platform::waitUntil(
        [] { return RewardManager::instance == nullptr || RewardManager::instance->NextCard; });
    if (RewardManager::instance != nullptr) RewardManager::instance->NextReward = true;
}

int GemState::Target() const {
    return RewardManager::instance != nullptr ? RewardManager::instance->RewardGemValue : 0;
}

int GoldState::Target() const {
    return RewardManager::instance != nullptr ? RewardManager::instance->RewardGoldValue : 0;
}

int RewardLifeTimeState::Target() const {
    return RewardManager::instance != nullptr ? platform::truncateToInt(RewardManager::instance->RewardLifeTimeValue)
                                              : 0;
}

std::string RewardLifeTimeState::ShowLifeTimeInMinutes(int seconds) { return Manager::ShowLifeTimeInMinutes(seconds); }

namespace {

template <class T>
void registerAmountCard(const char* name) {
    // The label belongs to the base class, so its member pointer is cast to the derived type being
    // registered.
    platform::registry()
        .add<T>(name)
        .field("ProgressBarText", static_cast<platform::ObjectRef T::*>(&AmountCard::ProgressBarText))
        .methodFn("StateStart", [](T& c) { c.StateStart(); });
}

}  // namespace

void registerRewardCards() {
    registerAmountCard<GemState>("GemState");
    registerAmountCard<GoldState>("GoldState");
    registerAmountCard<RewardLifeTimeState>("RewardLifeTimeState");
    platform::registry()
        .add<RewardCardValue>("RewardCardValue")
        .field("ValueText", &RewardCardValue::ValueText)
        .field("Icon", &RewardCardValue::Icon);
}

}  // namespace tussle
