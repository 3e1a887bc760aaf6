#pragma once
// BoosterState: the component on a booster card (one of the three breaker
// cards the chest popup reveals). The roster creates the card and sets the
// cards won; the card's count-up and its credit belong to the chest popup.
#include "platform/core/object.hpp"

namespace tussle {

class BoosterState : public platform::Component {
public:
    int BoosterIndex = 0;     // 0 single, 1 row, 2 column breaker (template data)
    int RewardCardValue = 0;  // cards won
};

void registerBoosterState();

}  // namespace tussle
