#pragma once
// MoreMovesReward: the lose popup's ad continue buttons show only when
// rewarded ads and the ad continue are switched on (Manager::RewardAds,
// Manager::MoreMovesReward), and each kind only until it has been used in the
// level (itemGrid::RewardMoreHealtUsed, RewardMoreMoveUsed). It decides once,
// when its object is created.
#include "platform/core/object.hpp"

namespace tussle {

class MoreMovesReward : public platform::Component {
public:
    bool MoreMovesButon = false;  // this object is the ad continue for moves
    bool MoreHealtButon = false;  // this object is the ad continue for health

    // Whether the button is offered.
    bool Offered() const;

    void awake() override;
};

void registerMoreMovesReward();

}  // namespace tussle
