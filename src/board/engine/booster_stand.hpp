#pragma once
// BoosterStand: the stand of the booster party. It comes in, opens its lid,
// its special icons fly to the board and it closes and leaves (the states
// of its animator, played by itemGrid::StartAddBoosters). On its first frame
// it shows the look and icons of the win streak.
#include "platform/core/object.hpp"

namespace tussle {

class BoosterStand : public platform::Component {
public:
    platform::ObjectRef row, rotor, bomb, hunter, minibomb;
    platform::ObjectRef stand1, stand1a, stand2, stand2a, stand3, stand3a;

    // The look of a streak of `streak` wins (0 or less: nothing shown).
    void ShowStreak(int streak);
    // Lifts or lowers the lid of the look shown.
    void PlayLid(bool open);
    void start() override;
};

void registerBoosterStand();

}  // namespace tussle
