#pragma once
// BoosterState: the booster card of the chest popup (one of the three
// breaker kinds). It counts the kind's cards up to what this chest brought;
// when that made full sets, the card turns "RARE" while the sets show as
// breakers (the chest credited both when it was drawn), then it shows its
// badge "x<cards won>" and hands the turn back to the popup.
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace tussle {

struct BoosterCardReveal;

class BoosterState : public platform::Component {
public:
    int BoosterIndex = 0;     // 0 single, 1 row, 2 column breaker (template data)
    int RewardCardValue = 0;  // cards this chest added to the kind
    platform::ObjectRef ProgressBar;
    platform::ObjectRef ProgressBarImage;  // the slider
    platform::ObjectRef ProgressBarText;
    int Booster_Curruent_Card_Number = 0;  // the kind's cards with this chest's
    int Booster_Required_Card_Number = 0;  // cards of one set

    void start() override;
    void StateStart();
    platform::Routine CountUpToTarget();
    platform::Routine RareScale(int sets);

private:
    int shownFrom_ = 0;
    int sets_ = 0;
};

void registerBoosterState();

}  // namespace tussle
