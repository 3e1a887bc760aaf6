#pragma once
// The reward cards of the chest popup that show one amount (GemState,
// GoldState, RewardLifeTimeState), the value badge of booster and friend
// cards (RewardCardValue), and the counter every reward card runs.
//
// A card only shows its reward: the chest was credited when it was drawn
// (RewardManager::DrawChest). The hand-over: the card's counter lowers
// RewardManager::NextCard while it counts and raises it when done; the card
// then raises RewardManager::NextReward and the popup shows the next card.
#include <string>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

// Counts `current` up to `target` on `label` (and `bar`, 0..1), one step per
// 0.1 s with the coin sound: "current/required", or the number alone when
// `required` is not above 0 (the bar then stays at 0). With `duration` the
// label shows the duration text of `target` instead.
platform::Routine CardCounter(platform::ObjectRef label, platform::ObjectRef bar, int current, int target, int required,
                              bool duration = false);
// Writes "current/required" (or the number alone) and the bar's fill.
void ShowCardCount(const platform::ObjectRef& label, const platform::ObjectRef& bar, int current, int required);
// Puts the value badge `path` under `card` with "x" + value.
void AddValueBadge(platform::GameObject* card, const std::string& path, int value);

class RewardCardValue : public platform::Component {
public:
    platform::ObjectRef ValueText;
    platform::ObjectRef Icon;
};

// One amount: its count-up, then the hand-back.
class AmountCard : public platform::Component {
public:
    platform::ObjectRef ProgressBarText;

    void start() override;
    void StateStart();
    platform::Routine CountUpToTarget(int target);

protected:
    virtual int Target() const = 0;
    virtual bool Duration() const { return false; }
};

class GemState : public AmountCard {
protected:
    int Target() const override;
};

class GoldState : public AmountCard {
protected:
    int Target() const override;
};

class RewardLifeTimeState : public AmountCard {
public:
    // "1h", "1h 30m", "1d 01h", "0m 45s".
    static std::string ShowLifeTimeInMinutes(int seconds);

protected:
    int Target() const override;
    bool Duration() const override { return true; }
};

void registerRewardCards();

}  // namespace tussle
