/*
 * Hides its own object at creation unless the ad continue it stands for is on offer.
 */
#include "economy/more_moves_reward.hpp"

#include "board/engine/item_grid.hpp"
#include "platform/core/registry.hpp"
#include "shell/manager.hpp"

namespace tussle {

bool MoreMovesReward::Offered() const {
    const Manager* m = Manager::instance;
    if (m == nullptr || !m->RewardAds || !m->MoreMovesReward) return false;
    const itemGrid* board = itemGrid::instance;
    // Health is tested first, so an object with both flags follows the health rule alone. Without
    // a board nothing counts as used, and an object with neither flag is not offered.
    if (MoreHealtButon) return board == nullptr || !board->RewardMoreHealtUsed;
    if (MoreMovesButon) return board == nullptr || !board->RewardMoreMoveUsed;
    return false;
}

void MoreMovesReward::awake() {
    if (!Offered()) gameObject().setActive(false);
}

void registerMoreMovesReward() {
    platform::registry()
        .add<MoreMovesReward>("MoreMovesReward")
        .field("MoreMovesButon", &MoreMovesReward::MoreMovesButon)
        .field("MoreHealtButon", &MoreMovesReward::MoreHealtButon);
}

}  // namespace tussle
